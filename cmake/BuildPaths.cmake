# The folders and programs the tests, benchmarks and fuzz targets reach at run time, written
# into a generated header (BuildPaths.h, target jqv_buildpaths) rather than passed as compile
# definitions: a definition holding an absolute path changes the command line of every file
# compiled with it from one clone to the next, so a compiler cache could reuse none of them.
# Now only the few files that include the header differ.
set(_jqv_paths_folder "${CMAKE_BINARY_DIR}/generated")
set(_jqv_paths "// Written by CMake (cmake/BuildPaths.cmake): the folders of this build.\n#pragma once\n\n")
string(APPEND _jqv_paths
    "#define JQV_RUNTIME_DIR \"${JQV_RUNTIME_DIR}\"\n"
    "#define JQV_DATA_DIR \"${PROJECT_SOURCE_DIR}/data\"\n"
    "#define JQV_FIXTURE_DIR \"${PROJECT_SOURCE_DIR}/tests/fixtures\"\n"
    "#define JQV_FUZZ_SEEDS_DIR \"${PROJECT_SOURCE_DIR}/tests/fuzz/seeds\"\n"
    "#define JQV_SCREENSHOT_DIR \"${CMAKE_BINARY_DIR}/screenshots\"\n")
if(TARGET jqvrun)
    string(APPEND _jqv_paths "#define JQVRUN_PATH \"$<TARGET_FILE:jqvrun>\"\n")
endif()
# The GEDCOM 5.5.1 grammar of Debian's libgedcom-perl, when it is installed (scripts/setup).
find_program(PERL_PROGRAM perl)
if(PERL_PROGRAM)
    execute_process(COMMAND ${PERL_PROGRAM} -MGedcom -e 1 RESULT_VARIABLE _jqv_gedcom_missing
                    OUTPUT_QUIET ERROR_QUIET)
    if(NOT _jqv_gedcom_missing)
        string(APPEND _jqv_paths "#define JQV_GEDCOM_GRAMMAR_CHECK \"${PERL_PROGRAM} "
               "${PROJECT_SOURCE_DIR}/tests/exchange/gedcom_grammar_check.pl\"\n")
    endif()
endif()
file(GENERATE OUTPUT "${_jqv_paths_folder}/BuildPaths.h" CONTENT "${_jqv_paths}")
add_library(jqv_buildpaths INTERFACE)
target_include_directories(jqv_buildpaths INTERFACE "${_jqv_paths_folder}")
