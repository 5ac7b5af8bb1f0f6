# The English texts of the batch command line, compiled into a target: a
# sorted table that ts_catalogue, a small reader of the .ts XML built first
# (no toolkit), makes from the window's translation file at build time. The
# file is in the source tree whether or not the window is built.
include(${CMAKE_CURRENT_LIST_DIR}/sources.cmake)

function(motus_english_texts target)
    if(NOT TARGET ts_catalogue)
        add_library(motus_ts_reader STATIC ${MOTUS_TS_READER_SOURCES})
        target_include_directories(motus_ts_reader PUBLIC ${MOTUS_SOURCES_ROOT})
        target_compile_features(motus_ts_reader PUBLIC cxx_std_20)
        add_executable(ts_catalogue ${MOTUS_SOURCES_ROOT}/driver/ts_catalogue.cpp)
        target_link_libraries(ts_catalogue PRIVATE motus_ts_reader)
        if(TARGET motus_options)
            target_link_libraries(motus_ts_reader PRIVATE motus_options)
            target_link_libraries(ts_catalogue PRIVATE motus_options)
        endif()
    endif()
    set(ts ${MOTUS_SOURCES_ROOT}/qt/translations/motus2_en.ts)
    set(table ${CMAKE_CURRENT_BINARY_DIR}/english_texts.cpp)
    add_custom_command(OUTPUT ${table}
        COMMAND ts_catalogue ${ts} ${table}
        DEPENDS ts_catalogue ${ts}
        COMMENT "The batch command line's English texts from motus2_en.ts"
        VERBATIM)
    target_sources(${target} PRIVATE ${table})
endfunction()
