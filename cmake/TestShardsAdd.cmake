# Run after a test executable is linked: lists its cases and writes the ctest file of its shards.
# Each shard runs the executable once with gtest's GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX.
cmake_minimum_required(VERSION 3.25)

execute_process(
    COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
    WORKING_DIRECTORY "${TEST_WORKING_DIR}"
    TIMEOUT ${DISCOVERY_TIMEOUT}
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE errors
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    file(REMOVE "${CTEST_FILE}")
    message(FATAL_ERROR "Listing the cases of ${TEST_EXECUTABLE} failed (${result}):\n"
                        "${listing}\n${errors}")
endif()

# The listing has a line per suite and an indented line per case; disabled cases do not run.
string(REPLACE "\n" ";" lines "${listing}")
set(cases 0)
foreach(line IN LISTS lines)
    if(line MATCHES "^  [^ ]" AND NOT line MATCHES "^  DISABLED_")
        math(EXPR cases "${cases} + 1")
    endif()
endforeach()

math(EXPR shards "(${cases} + ${CASES_PER_SHARD} - 1) / ${CASES_PER_SHARD}")
if(shards LESS 1)
    set(shards 1)
endif()
math(EXPR per_shard "(${cases} + ${shards} - 1) / ${shards}")

set(script "")
math(EXPR last "${shards} - 1")
foreach(index RANGE ${last})
    math(EXPR number "${index} + 1")
    set(name "${TEST_TARGET}:${number}/${shards}")
    string(APPEND script
        "add_test([==[${name}]==] \"${CMAKE_COMMAND}\" -E env GTEST_TOTAL_SHARDS=${shards} "
        "GTEST_SHARD_INDEX=${index} \"${TEST_EXECUTABLE}\"")
    foreach(arg IN LISTS TEST_EXTRA_ARGS)
        string(APPEND script " [==[${arg}]==]")
    endforeach()
    string(APPEND script ")\n")
    # The bigger shards start first.
    string(APPEND script
        "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY "
        "[==[${TEST_WORKING_DIR}]==] COST ${per_shard}")
    foreach(property IN LISTS TEST_PROPERTIES)
        string(APPEND script " [==[${property}]==]")
    endforeach()
    string(APPEND script ")\n")
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")
