# Runs one scenario through the driver and compares its output with the
# expected output checked in beside it. With -DUPDATE=ON it rewrites the
# expected output instead (after a change that is meant to alter it).
#
# Each run starts in a fresh empty working directory beside the driver
# (scenario-work/NAME in the build tree), so that the files a scenario writes
# never reach the source tree and no run sees another's; the fixtures of
# files/ beside the scenario are copied into its files/. The date of exports
# is fixed by SOURCE_DATE_EPOCH, read as UTC.
get_filename_component(SIM ${SIM} ABSOLUTE)
get_filename_component(SCENARIO ${SCENARIO} ABSOLUTE)
get_filename_component(dir ${SCENARIO} DIRECTORY)
get_filename_component(name ${SCENARIO} NAME_WE)
get_filename_component(simdir ${SIM} DIRECTORY)
set(expected ${dir}/${name}.out)
set(args "")
if(EXISTS ${dir}/${name}.args)
    file(READ ${dir}/${name}.args args)
    string(STRIP "${args}" args)
    separate_arguments(args UNIX_COMMAND "${args}")
endif()
set(work ${simdir}/scenario-work/${name})
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})
if(IS_DIRECTORY ${dir}/files)
    file(COPY ${dir}/files DESTINATION ${work})
endif()
set(ENV{SOURCE_DATE_EPOCH} 1766061045)  # 2025-12-18 12:30:45 UTC
set(ENV{TZ} UTC)
execute_process(
    COMMAND ${SIM} ${args} ${SCENARIO}
    WORKING_DIRECTORY ${work}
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
    file(WRITE ${work}.actual "${actual}")
    execute_process(COMMAND diff -u ${expected} ${work}.actual)
    message(FATAL_ERROR "scenario ${name}: output differs from ${expected}")
endif()
