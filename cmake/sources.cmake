# The sources of the libraries without a toolkit, relative to the project's
# root: one list for the real build and the fuzz build, which compiles the
# same files with clang's instrumentation.
get_filename_component(MOTUS_SOURCES_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

set(MOTUS_MODEL_SOURCES
    ${MOTUS_SOURCES_ROOT}/model/bookkeeping.cpp
    ${MOTUS_SOURCES_ROOT}/model/controls.cpp
    ${MOTUS_SOURCES_ROOT}/model/end_test.cpp
    ${MOTUS_SOURCES_ROOT}/model/field_laws.cpp
    ${MOTUS_SOURCES_ROOT}/model/guide_contact.cpp
    ${MOTUS_SOURCES_ROOT}/model/guide_geometry.cpp
    ${MOTUS_SOURCES_ROOT}/model/initial_conditions.cpp
    ${MOTUS_SOURCES_ROOT}/model/number_text.cpp
    ${MOTUS_SOURCES_ROOT}/model/potential.cpp
    ${MOTUS_SOURCES_ROOT}/model/readouts.cpp
    ${MOTUS_SOURCES_ROOT}/model/run_loop.cpp
    ${MOTUS_SOURCES_ROOT}/model/run_start.cpp
    ${MOTUS_SOURCES_ROOT}/model/state.cpp
    ${MOTUS_SOURCES_ROOT}/model/window.cpp
)
set(MOTUS_PLOTS_SOURCES
    ${MOTUS_SOURCES_ROOT}/plots/frames.cpp
    ${MOTUS_SOURCES_ROOT}/plots/live_plot.cpp
    ${MOTUS_SOURCES_ROOT}/plots/markers.cpp
)
set(MOTUS_PROGRAM_SOURCES
    ${MOTUS_SOURCES_ROOT}/ui/core/accuracy.cpp
    ${MOTUS_SOURCES_ROOT}/ui/core/accuracy_text.cpp
    ${MOTUS_SOURCES_ROOT}/ui/core/aux_commands.cpp
    ${MOTUS_SOURCES_ROOT}/ui/core/experiment_file.cpp
    ${MOTUS_SOURCES_ROOT}/ui/core/file_write.cpp
    ${MOTUS_SOURCES_ROOT}/ui/core/form_inputs.cpp
    ${MOTUS_SOURCES_ROOT}/ui/core/help_text.cpp
    ${MOTUS_SOURCES_ROOT}/ui/core/principles.cpp
    ${MOTUS_SOURCES_ROOT}/ui/core/variations.cpp
    ${MOTUS_SOURCES_ROOT}/ui/core/program.cpp
    ${MOTUS_SOURCES_ROOT}/ui/core/readout_info.cpp
    ${MOTUS_SOURCES_ROOT}/ui/core/results_export.cpp
    ${MOTUS_SOURCES_ROOT}/ui/core/run_inputs.cpp
    ${MOTUS_SOURCES_ROOT}/ui/core/run_record.cpp
    ${MOTUS_SOURCES_ROOT}/ui/core/run_warnings.cpp
    ${MOTUS_SOURCES_ROOT}/ui/core/translate.cpp
    ${MOTUS_SOURCES_ROOT}/ui/core/utf8.cpp
    ${MOTUS_SOURCES_ROOT}/ui/core/version.cpp
)
set(MOTUS_HEADLESS_SOURCES
    ${MOTUS_SOURCES_ROOT}/headless/headless_window.cpp
    ${MOTUS_SOURCES_ROOT}/headless/recording_surface.cpp
    ${MOTUS_SOURCES_ROOT}/headless/state_fields.cpp
)
set(MOTUS_BATCH_SOURCES
    ${MOTUS_SOURCES_ROOT}/tools/batch_grid.cpp
    ${MOTUS_SOURCES_ROOT}/tools/batch_main.cpp
    ${MOTUS_SOURCES_ROOT}/tools/batch_run.cpp
    ${MOTUS_SOURCES_ROOT}/tools/principles_verb.cpp
    ${MOTUS_SOURCES_ROOT}/tools/variations_verb.cpp
)
