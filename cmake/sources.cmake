# The sources of the libraries without a toolkit, one list a folder, relative
# to the project's root: for the real build and for the fuzz build, which
# compiles the same files with clang's instrumentation.
get_filename_component(MOTUS_SOURCES_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

set(MOTUS_MODEL_SOURCES
    ${MOTUS_SOURCES_ROOT}/model/bookkeeping.cpp
    ${MOTUS_SOURCES_ROOT}/model/controls.cpp
    ${MOTUS_SOURCES_ROOT}/model/end_test.cpp
    ${MOTUS_SOURCES_ROOT}/model/field_laws.cpp
    ${MOTUS_SOURCES_ROOT}/model/form_inputs.cpp
    ${MOTUS_SOURCES_ROOT}/model/guide_contact.cpp
    ${MOTUS_SOURCES_ROOT}/model/guide_geometry.cpp
    ${MOTUS_SOURCES_ROOT}/model/initial_conditions.cpp
    ${MOTUS_SOURCES_ROOT}/model/number_text.cpp
    ${MOTUS_SOURCES_ROOT}/model/potential.cpp
    ${MOTUS_SOURCES_ROOT}/model/readouts.cpp
    ${MOTUS_SOURCES_ROOT}/model/run_inputs.cpp
    ${MOTUS_SOURCES_ROOT}/model/run_loop.cpp
    ${MOTUS_SOURCES_ROOT}/model/run_start.cpp
    ${MOTUS_SOURCES_ROOT}/model/run_warnings.cpp
    ${MOTUS_SOURCES_ROOT}/model/state.cpp
    ${MOTUS_SOURCES_ROOT}/model/translate.cpp
    ${MOTUS_SOURCES_ROOT}/model/version.cpp
    ${MOTUS_SOURCES_ROOT}/model/window.cpp
)

set(MOTUS_PLOTS_SOURCES
    ${MOTUS_SOURCES_ROOT}/plots/axis.cpp
    ${MOTUS_SOURCES_ROOT}/plots/frames.cpp
    ${MOTUS_SOURCES_ROOT}/plots/live_plot.cpp
    ${MOTUS_SOURCES_ROOT}/plots/markers.cpp
)

set(MOTUS_HEADLESS_SOURCES
    ${MOTUS_SOURCES_ROOT}/headless/headless_window.cpp
    ${MOTUS_SOURCES_ROOT}/headless/recording_surface.cpp
    ${MOTUS_SOURCES_ROOT}/headless/state_fields.cpp
)

set(MOTUS_STUDIES_SOURCES
    ${MOTUS_SOURCES_ROOT}/studies/accuracy.cpp
    ${MOTUS_SOURCES_ROOT}/studies/accuracy_text.cpp
    ${MOTUS_SOURCES_ROOT}/studies/batch_point.cpp
    ${MOTUS_SOURCES_ROOT}/studies/principles.cpp
    ${MOTUS_SOURCES_ROOT}/studies/processors.cpp
    ${MOTUS_SOURCES_ROOT}/studies/same_time.cpp
    ${MOTUS_SOURCES_ROOT}/studies/variations.cpp
)

set(MOTUS_FILES_SOURCES
    ${MOTUS_SOURCES_ROOT}/files/batch_table.cpp
    ${MOTUS_SOURCES_ROOT}/files/csv.cpp
    ${MOTUS_SOURCES_ROOT}/files/experiment_file.cpp
    ${MOTUS_SOURCES_ROOT}/files/file_write.cpp
    ${MOTUS_SOURCES_ROOT}/files/principles_table.cpp
    ${MOTUS_SOURCES_ROOT}/files/results_export.cpp
    ${MOTUS_SOURCES_ROOT}/files/run_record.cpp
    ${MOTUS_SOURCES_ROOT}/files/utf8.cpp
    ${MOTUS_SOURCES_ROOT}/files/variations_table.cpp
)

set(MOTUS_PROGRAM_SOURCES
    ${MOTUS_SOURCES_ROOT}/program/aux_commands.cpp
    ${MOTUS_SOURCES_ROOT}/program/help_text.cpp
    ${MOTUS_SOURCES_ROOT}/program/program.cpp
    ${MOTUS_SOURCES_ROOT}/program/readout_info.cpp
)

set(MOTUS_DRIVER_SOURCES
    ${MOTUS_SOURCES_ROOT}/driver/batch_grid.cpp
    ${MOTUS_SOURCES_ROOT}/driver/batch_main.cpp
    ${MOTUS_SOURCES_ROOT}/driver/batch_run.cpp
    ${MOTUS_SOURCES_ROOT}/driver/principles_verb.cpp
    ${MOTUS_SOURCES_ROOT}/driver/text_catalogue.cpp
    ${MOTUS_SOURCES_ROOT}/driver/variations_verb.cpp
)

# The reader of the translation file that makes the driver's English table
# (cmake/english_texts.cmake); not part of the program.
set(MOTUS_TS_READER_SOURCES
    ${MOTUS_SOURCES_ROOT}/driver/ts_reader.cpp
)
