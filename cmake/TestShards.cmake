# Registers a test executable's cases with ctest as a few shards, each running its share of the
# cases in one process: starting a process under the sanitizers (and Qt) costs more than most
# cases, so one process per case spends most of the run on start-ups.
#
# Each test folder registers its test executables with jqv_add_test_shards(TARGET ...), which
# takes the arguments of CMake's gtest_discover_tests() that matter here. After each link the
# executable lists its cases, and a shard is made for every JQV_CASES_PER_SHARD of them (gtest's
# own sharding picks a shard's cases). A failing shard's output names its failing cases; a run
# can be shuffled with GTEST_SHUFFLE=1 (and GTEST_RANDOM_SEED) in the environment of ctest.

set(JQV_CASES_PER_SHARD 40 CACHE STRING "Test cases that one ctest entry runs in one process")
set(_JQV_TEST_SHARDS_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/TestShardsAdd.cmake")

# Its arguments, as gtest_discover_tests() takes them: PROPERTIES (set on every shard),
# WORKING_DIRECTORY, EXTRA_ARGS and DISCOVERY_TIMEOUT.
function(jqv_add_test_shards target)
    cmake_parse_arguments(arg "" "WORKING_DIRECTORY;DISCOVERY_TIMEOUT" "EXTRA_ARGS;PROPERTIES"
                          ${ARGN})
    if(NOT arg_WORKING_DIRECTORY)
        set(arg_WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
    endif()
    if(NOT arg_DISCOVERY_TIMEOUT)
        set(arg_DISCOVERY_TIMEOUT 60)
    endif()
    # Each case starts from what a fresh process has (tests/support/FreshCase.cpp).
    _jqv_links_to(${target} jqv_core uses_core)
    if(uses_core AND TARGET jqv_freshcase)
        target_link_libraries(${target} PRIVATE jqv_freshcase)
    endif()
    # A run whose filter selects no case fails (tests/support/EmptyRunFails.cpp).
    if(TARGET jqv_emptyrunfails)
        target_link_libraries(${target} PRIVATE jqv_emptyrunfails)
    endif()
    set(tests_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_shards.cmake")
    set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_shards_include.cmake")
    add_custom_command(
        TARGET ${target} POST_BUILD
        BYPRODUCTS "${tests_file}"
        COMMAND "${CMAKE_COMMAND}"
                -D "TEST_TARGET=${target}"
                -D "TEST_EXECUTABLE=$<TARGET_FILE:${target}>"
                -D "TEST_WORKING_DIR=${arg_WORKING_DIRECTORY}"
                -D "TEST_EXTRA_ARGS=${arg_EXTRA_ARGS}"
                -D "TEST_PROPERTIES=${arg_PROPERTIES}"
                -D "CASES_PER_SHARD=${JQV_CASES_PER_SHARD}"
                -D "DISCOVERY_TIMEOUT=${arg_DISCOVERY_TIMEOUT}"
                -D "CTEST_FILE=${tests_file}"
                -P "${_JQV_TEST_SHARDS_SCRIPT}"
        VERBATIM)
    file(WRITE "${include_file}"
        "if(EXISTS \"${tests_file}\")\n"
        "  include(\"${tests_file}\")\n"
        "else()\n"
        "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
