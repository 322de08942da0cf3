# Renders twice in two processes and compares the hash lists: a render that does not repeat
# exactly could not prove that a change left the sound alone.
# No X display: one that another process starts or stops meanwhile must not end a render.
set(ENV{DISPLAY} ":no-display")
foreach(run first second)
    file(REMOVE_RECURSE ${WORK_DIR}/${run})
    file(MAKE_DIRECTORY ${WORK_DIR}/${run})
    execute_process(COMMAND ${RENDERER} ${PLUGIN} ${WORK_DIR}/${run}
        OUTPUT_VARIABLE hashes_${run} RESULT_VARIABLE result TIMEOUT 600)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "render failed (${result})")
    endif()
endforeach()
string(REGEX MATCHALL "\n" lines "${hashes_first}")
list(LENGTH lines count)
if(count EQUAL 0)
    message(FATAL_ERROR "no render")
endif()
if(NOT hashes_first STREQUAL hashes_second)
    message(FATAL_ERROR "two renders of the same binary differ:\n${hashes_first}\n---\n${hashes_second}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
message(STATUS "${count} renders repeat bit for bit")
