# A library or test program compiles its files together, a few of one folder at a time: they share
# their headers, which are then read and instantiated once for the group instead of once per file.
# Names a file keeps to itself (in its anonymous namespace or `static`) must therefore not repeat
# within its folder; files of other folders never meet in one unit (test files of one folder share
# their support header's using-directive, those of two folders would clash).
set(TC_UNITY_GROUP_SIZE 8 CACHE STRING "Sources of one folder compiled as one unit (0: each on its own)")
function(tc_unity_by_folder target sources)
  if(NOT TC_UNITY_GROUP_SIZE GREATER 0)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # GCC warns of a test declared outside the anonymous namespace of its fixture except in the
  # main file, and in a unit every test file is an included one.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  foreach(source IN LISTS sources)
    # Named from the tree's own paths: the order CMake gives a target's units depends on their names,
    # and it is the order of the objects on the link line and of a program's tests.
    get_filename_component(folder ${source} DIRECTORY)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
    string(MAKE_C_IDENTIFIER "${folder}" key)
    if(NOT DEFINED count_${key})
      set(count_${key} 0)
    endif()
    math(EXPR group "${count_${key}} / ${TC_UNITY_GROUP_SIZE}")
    math(EXPR count_${key} "${count_${key}} + 1")
    set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "${key}_${group}")
  endforeach()
endfunction()

# A test program's own code is fixtures and checks; what it tests is in the libraries, which keep
# the build type's optimisation. Optimising the checks buys a test run nothing (on two cores the
# whole suite ran no slower unoptimised than at -O1) and costs a third of their compile time at
# -O2 and a quarter at -O1, the largest part of a build.
set(TC_TEST_OPTIMIZE "-O0" CACHE STRING "Optimisation of test code in Release builds")
function(tc_test_code target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:${TC_TEST_OPTIMIZE}>)
endfunction()

# With TC_PRECOMPILE each library and test program reads the standard headers (and, in app/ and
# the tests, the toolkit's most used headers; in the tests GoogleTest) from a precompiled header.
# The header is built once for each of the three kinds of target, by a library of its own that
# compiles nothing else, and every target of that kind reads it: built per target, the headers
# took about a sixth of the build's compile time. Clang spends most of an unoptimised build in its
# front end, and this takes about a third off it. A header the PCH brings in also compiles a file
# that forgot to include it, so local builds leave it off and keep every file's includes honest.
set(TC_PCH_STANDARD <algorithm> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional>
  <set> <string> <string_view> <unordered_map> <vector>)
set(TC_PCH_TOOLKIT platform/foundation/Format.h platform/foundation/NotificationCenter.h
  platform/foundation/RunLoop.h platform/foundation/Text.h platform/foundation/UserDefaults.h
  platform/foundation/Value.h platform/ui/Animation.h platform/ui/Application.h platform/ui/Button.h
  platform/ui/ImageView.h platform/ui/Label.h platform/ui/MainScreen.h
  platform/ui/NavigationController.h platform/ui/ScrollView.h platform/ui/TextMetrics.h)

# The library that builds the precompiled header of one kind (platform, app or tests), made the
# first time a target of that kind asks for it. Its flags are those of its kind's targets (the
# tests' lower optimisation), as a compiler reads a precompiled header only under the same ones.
function(tc_pch_owner kind owner)
  set(${owner} tc_pch_${kind} PARENT_SCOPE)
  if(TARGET tc_pch_${kind})
    return()
  endif()
  set(source ${PROJECT_BINARY_DIR}/tc_pch_${kind}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Compiles only the precompiled header of its kind.\n")
  add_library(tc_pch_${kind} STATIC ${source})
  target_include_directories(tc_pch_${kind} PRIVATE ${PROJECT_SOURCE_DIR})
  set(headers ${TC_PCH_STANDARD})
  if(NOT kind STREQUAL "platform")
    list(TRANSFORM TC_PCH_TOOLKIT PREPEND "${PROJECT_SOURCE_DIR}/" OUTPUT_VARIABLE toolkit)
    list(APPEND headers ${toolkit})
  endif()
  if(kind STREQUAL "tests")
    list(APPEND headers <gtest/gtest.h> <gmock/gmock.h>)
    target_link_libraries(tc_pch_${kind} PRIVATE GTest::gtest GTest::gmock)
    tc_test_code(tc_pch_${kind})
  endif()
  target_precompile_headers(tc_pch_${kind} PRIVATE ${headers})
endfunction()

function(tc_precompile target)
  if(NOT TC_PRECOMPILE)
    return()
  endif()
  get_target_property(folder ${target} SOURCE_DIR)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
  if(folder MATCHES "^tests")
    tc_pch_owner(tests owner)
  elseif(folder MATCHES "^platform")
    tc_pch_owner(platform owner)
  else()
    tc_pch_owner(app owner)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${owner})
endfunction()

# tc_library(<name> <folder> [EXCLUDE <subfolder>...] DEPS ...): a static library of every source in
# a folder. Globbing keeps new files from needing an edit here; CONFIGURE_DEPENDS re-globs on build.
# EXCLUDE leaves out subfolders that are libraries of their own (a subsystem's floor above another
# library, such as account/view above the screens).
function(tc_library name folder)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  foreach(sub IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${folder}/${sub}/")
  endforeach()
  if(NOT sources)
    # A folder not yet grown still links, so dependants need no edit when it fills.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  tc_unity_by_folder(${name} "${sources}")
  tc_precompile(${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# tc_test(<name> <folder> LABEL <label> DEPS ...): one GoogleTest program per test folder. Each
# program also joins the target tests_<label>, so a run of one label builds only what it runs.
# With TC_TEST_SHARDS at 0 every test case is a CTest test of its own (ctest -R picks one out);
# above 0 each program runs as that many GoogleTest shards, so a program's start-up (a second of
# processor time under the sanitizers) is paid a few times instead of once per case.
function(tc_test name folder)
  cmake_parse_arguments(ARG "" "LABEL" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  tc_unity_by_folder(${name} "${sources}")
  tc_test_code(${name})
  tc_precompile(${name})
  set_property(GLOBAL APPEND PROPERTY TC_TEST_LABELS ${ARG_LABEL})
  set_property(GLOBAL APPEND PROPERTY TC_TESTS_${ARG_LABEL} ${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} tc_testsupport GTest::gtest GTest::gmock)
  set(environment "TC_SOURCE_DIR=${PROJECT_SOURCE_DIR};TC_BUILD_DIR=${PROJECT_BINARY_DIR}")
  # The end-to-end programs are the longest and spend their time waiting on the loopback server
  # and the real clock: they start first, and the other programs run beside them. (Without this a
  # fresh build tree, which has no times of an earlier run, starts them in the order declared.)
  # They also run as three times as many shards, so that no shard's waiting (a tour of the
  # client takes up to a minute) comes near the per-test time-out on a small machine.
  set(cost 0)
  set(shards ${TC_TEST_SHARDS})
  if(ARG_LABEL STREQUAL "e2e")
    set(cost 100)
    math(EXPR shards "${TC_TEST_SHARDS} * 3")
  endif()
  if(TC_TEST_SHARDS GREATER 0)
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
      add_test(NAME ${name}.shard${index} COMMAND ${name})
      set_tests_properties(${name}.shard${index} PROPERTIES LABELS ${ARG_LABEL} COST ${cost}
        ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
    endforeach()
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS ${ARG_LABEL} ENVIRONMENT "${environment}")
  endif()
endfunction()

# tests_<label> for every label tc_test has seen; called once all programs are declared.
function(tc_label_targets)
  get_property(labels GLOBAL PROPERTY TC_TEST_LABELS)
  list(REMOVE_DUPLICATES labels)
  foreach(label IN LISTS labels)
    get_property(programs GLOBAL PROPERTY TC_TESTS_${label})
    add_custom_target(tests_${label})
    add_dependencies(tests_${label} ${programs})
  endforeach()
endfunction()
