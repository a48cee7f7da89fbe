# What each kind of target is built with, decided once every target is declared
# (jqv_configure_targets(), called at the end of the top-level CMakeLists.txt) from what the
# target links, directly or through the project's libraries:
#   windows   links Qt Widgets: the program's windows and the Qt platform layer;
#   qt_tests  links Qt Widgets, Qt Test and GoogleTest: the window tests;
#   tests     links GoogleTest: the other tests and their support libraries;
#   logic     everything else: the program's plain C++ libraries, the tools, the fuzz targets.
# A benchmark's target under bench/ is of the kind with "_bench" added (tests_bench, ...), unless
# it is logic.
#
# Precompiled headers: the Qt, GoogleTest and standard headers are parsed once per kind instead
# of once per file, in one small target per kind that the others reuse (a precompiled header is
# only usable with the flags it was made with). Every build uses them, so a file that leans on a
# header it does not include itself fails in none of them or in all.
#
# In the sanitizer build the logic is optimized with -O1, as AddressSanitizer advises: it adds
# little to its compile and lets the fuzz targets run about as fast as an -O2 build; the tests
# and windows stay at -O0, where -O1 would double the compile of their many template instances.
# The benchmarks are -O1 too: the test script runs each once, and their own loops over what a
# run wrote (a chart of a hundred megabytes) would take minutes unoptimized. Only the logic (what
# the fuzz targets link) gets libFuzzer's coverage instrumentation. Qt's moc runs
# only for the targets that link Qt.

option(JQV_PCH "Precompile the Qt, GoogleTest and standard library headers" ON)
# Unity builds: each target's sources are compiled a few at a time in one unit, so the headers
# and the template instances they share (GoogleTest's, the standard library's, Qt's) are parsed
# and generated once per batch instead of once per file. A file that cannot share a unit with
# its neighbours is marked SKIP_UNITY_BUILD_INCLUSION where its target lists it.
option(JQV_UNITY "Compile each target's sources in batches (unity build)" ON)
set(JQV_UNITY_BATCH_SIZE 8 CACHE STRING "Sources of one target compiled in one unit")
# GCC warns of a class whose member's type lies in the file's unnamed namespace, except in the
# file it compiles as the main one (-Wsubobject-linkage: such a class could be defined
# differently in several files through a header). A source compiled in a batch is no longer that
# main file, though its classes are still defined in it alone: the warning is off for batches.
if(JQV_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-Wno-subobject-linkage)
endif()
# The files that cannot share a unit, relative to the source folder (JQV_UNITY_SOLO).
include(${CMAKE_CURRENT_LIST_DIR}/UnitySolo.cmake)

# Compiles the sources of target in batches; each source of JQV_UNITY_SOLO, and each source of
# the tree outside the target's folder, on its own.
function(_jqv_unity target)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON
                          UNITY_BUILD_BATCH_SIZE ${JQV_UNITY_BATCH_SIZE})
    get_target_property(sources ${target} SOURCES)
    get_target_property(folder ${target} SOURCE_DIR)
    foreach(source IN LISTS sources)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${folder}" NORMALIZE
                   OUTPUT_VARIABLE absolute)
        cmake_path(RELATIVE_PATH absolute BASE_DIRECTORY "${PROJECT_SOURCE_DIR}"
                   OUTPUT_VARIABLE path)
        # A source from outside the target's folder is compiled into several targets alike:
        # compiled alone, it is one object that the compiler cache gives each of them.
        cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${absolute}" NORMALIZE in_tree)
        cmake_path(IS_PREFIX folder "${absolute}" NORMALIZE own)
        if(path IN_LIST JQV_UNITY_SOLO OR (in_tree AND NOT own))
            set_source_files_properties(${absolute} TARGET_DIRECTORY ${target}
                                        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
    endforeach()
endfunction()

set(JQV_PCH_STD_HEADERS
    <algorithm> <array> <cstdint> <cstdlib> <filesystem> <fstream> <functional> <map> <memory>
    <optional> <set> <sstream> <string> <string_view> <utility> <vector>)
set(JQV_PCH_QT_HEADERS
    <QAction> <QApplication> <QCheckBox> <QCloseEvent> <QComboBox> <QDialog> <QEvent>
    <QFocusEvent> <QFont> <QFontDatabase> <QFrame> <QGroupBox> <QGuiApplication> <QHeaderView>
    <QKeyEvent> <QLabel> <QLineEdit> <QListView> <QListWidget> <QMainWindow> <QMouseEvent>
    <QPlainTextEdit> <QPointer> <QPushButton> <QScreen> <QScrollBar> <QSignalBlocker> <QString>
    <QTableWidget> <QTimer> <QWidget>)
set(JQV_PCH_GTEST_HEADERS <gmock/gmock.h> <gtest/gtest.h>)

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ takes a precompiled header only when every macro it saw is defined as when it was made;
    # Qt Test defines each test's own folders, so there the window tests read the headers as text,
    # without a warning for each file. (Included before the folders are added, so they see this.)
    set(CMAKE_CXX_COMPILE_OPTIONS_INVALID_PCH "")
endif()

# Whether target links dependency, itself or through the usage requirements of what it links.
function(_jqv_links_to target dependency result)
    get_target_property(pending ${target} LINK_LIBRARIES)
    set(seen "")
    while(pending)
        list(POP_FRONT pending current)
        if(current STREQUAL dependency)
            set(${result} TRUE PARENT_SCOPE)
            return()
        endif()
        if(current IN_LIST seen OR NOT TARGET ${current})
            continue()
        endif()
        list(APPEND seen ${current})
        # A static library's private links ($<LINK_ONLY:...>) bring no headers.
        get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
        foreach(link IN LISTS interface)
            if(link AND NOT link MATCHES "^\\$<")
                list(APPEND pending ${link})
            endif()
        endforeach()
    endwhile()
    set(${result} FALSE PARENT_SCOPE)
endfunction()

function(_jqv_targets_of directory result)
    get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        _jqv_targets_of(${subdirectory} more)
        list(APPEND targets ${more})
    endforeach()
    set(${result} ${targets} PARENT_SCOPE)
endfunction()

# A kind's headers must be found by every target of the kind: a compiler that cannot use the
# precompiled header (g++ refuses one made with other macros) includes them as text.
function(_jqv_kind_of target result)
    _jqv_links_to(${target} Qt6::Core qt)
    _jqv_links_to(${target} Qt6::Widgets widgets)
    _jqv_links_to(${target} Qt6::Test qttest)
    _jqv_links_to(${target} GTest::gtest gtest)
    if(widgets AND qttest AND gtest)
        set(kind qt_tests)
    elseif(widgets)
        set(kind windows)
    elseif(qt)
        set(kind other)
    elseif(gtest)
        set(kind tests)
    else()
        set(kind logic)
    endif()
    get_target_property(folder ${target} SOURCE_DIR)
    file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${folder}")
    if(kind MATCHES "^(qt_tests|windows|tests)$" AND relative MATCHES "^bench(/|$)")
        string(APPEND kind _bench)
    endif()
    set(${result} ${kind} PARENT_SCOPE)
endfunction()

# The compile options of a kind of target, given to its precompiled header too.
function(_jqv_apply_kind target kind)
    if(NOT kind MATCHES "^logic$|_bench$")
        return()
    endif()
    if(JQV_SANITIZE AND CMAKE_BUILD_TYPE STREQUAL "Debug")
        target_compile_options(${target} PRIVATE -O1)
    endif()
    if(kind STREQUAL "logic" AND (JQV_FUZZ OR (JQV_SANITIZE AND JQV_FUZZ_TARGETS)))
        target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
endfunction()

# The target whose precompiled header the targets of one kind reuse.
function(_jqv_pch_donor kind)
    set(donor jqv_pch_${kind})
    set(source "${CMAKE_BINARY_DIR}/${donor}.cpp")
    if(NOT EXISTS "${source}")
        file(WRITE "${source}" "// The precompiled headers of the ${kind} targets.\n")
    endif()
    add_library(${donor} OBJECT "${source}")
    set_target_properties(${donor} PROPERTIES AUTOMOC OFF)
    _jqv_apply_kind(${donor} ${kind})
    # The benchmarks' kinds take the headers of the kinds they are named after.
    string(REGEX REPLACE "_bench$" "" headers "${kind}")
    if(headers STREQUAL "windows")
        target_link_libraries(${donor} PRIVATE Qt6::Widgets)
        target_precompile_headers(${donor} PRIVATE ${JQV_PCH_STD_HEADERS} ${JQV_PCH_QT_HEADERS})
    elseif(headers STREQUAL "qt_tests")
        # Qt Test's compile definitions name each test's own folders, which a shared header
        # cannot match: its headers are reached through its include folders alone.
        target_link_libraries(${donor} PRIVATE Qt6::Widgets GTest::gmock)
        target_include_directories(${donor} SYSTEM PRIVATE
            $<TARGET_PROPERTY:Qt6::Test,INTERFACE_INCLUDE_DIRECTORIES>)
        target_compile_definitions(${donor} PRIVATE QT_TESTLIB_LIB)
        target_precompile_headers(${donor} PRIVATE ${JQV_PCH_STD_HEADERS} ${JQV_PCH_QT_HEADERS}
                                  <QTest> ${JQV_PCH_GTEST_HEADERS})
    elseif(headers STREQUAL "tests")
        target_link_libraries(${donor} PRIVATE GTest::gmock)
        target_precompile_headers(${donor} PRIVATE ${JQV_PCH_STD_HEADERS} ${JQV_PCH_GTEST_HEADERS})
    else()
        target_precompile_headers(${donor} PRIVATE ${JQV_PCH_STD_HEADERS})
    endif()
endfunction()

function(jqv_configure_targets)
    _jqv_targets_of(${PROJECT_SOURCE_DIR} targets)
    set(donors "")
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY)$")
            continue()
        endif()
        if(JQV_UNITY)
            _jqv_unity(${target})
        endif()
        _jqv_kind_of(${target} kind)
        if(kind STREQUAL "other")
            continue()
        endif()
        _jqv_apply_kind(${target} ${kind})
        if(kind MATCHES "^(logic|tests)(_bench)?$")
            set_target_properties(${target} PROPERTIES AUTOMOC OFF)
        endif()
        if(JQV_PCH)
            if(NOT kind IN_LIST donors)
                list(APPEND donors ${kind})
                _jqv_pch_donor(${kind})
            endif()
            target_precompile_headers(${target} REUSE_FROM jqv_pch_${kind})
        endif()
    endforeach()
endfunction()
