# Runs one scenario through the driver and compares its output with the
# expected output checked in beside it. With -DUPDATE=ON it rewrites the
# expected output instead (after a change that is meant to alter it).
get_filename_component(dir ${SCENARIO} DIRECTORY)
get_filename_component(name ${SCENARIO} NAME_WE)
set(expected ${dir}/${name}.out)
set(args "")
if(EXISTS ${dir}/${name}.args)
    file(READ ${dir}/${name}.args args)
    string(STRIP "${args}" args)
    separate_arguments(args UNIX_COMMAND "${args}")
endif()
execute_process(
    COMMAND ${SIM} ${args} ${SCENARIO}
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    RESULT_VARIABLE rc)
set(actual "${out}")
if(NOT rc EQUAL 0)
    string(APPEND actual "exit: ${rc}\n${err}")
endif()
if(UPDATE)
    file(WRITE ${expected} "${actual}")
    return()
endif()
if(NOT EXISTS ${expected})
    message(FATAL_ERROR "no expected output ${expected}; the driver printed:\n${actual}")
endif()
file(READ ${expected} want)
if(NOT actual STREQUAL want)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${name}.actual "${actual}")
    execute_process(COMMAND diff -u ${expected} ${CMAKE_CURRENT_BINARY_DIR}/${name}.actual)
    message(FATAL_ERROR "scenario ${name}: output differs from ${expected}")
endif()
