# Helpers that keep one target per source folder. Sources are globbed so that adding a
# class pair to a folder needs no edit here.

function(hg_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  if(HG_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

function(hg_sanitize target)
  if(HG_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# hg_library(NAME <target> [RECURSE] [DIRS <subfolders...>] DEPS <targets...>)
# Builds every .cpp of the current source folder (and below with RECURSE, or of the named
# subfolders with DIRS) into a static library.
function(hg_library)
  cmake_parse_arguments(ARG "RECURSE" "NAME" "DIRS;DEPS" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  foreach(dir ${ARG_DIRS})
    file(GLOB dir_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  if(sources)
    add_library(${ARG_NAME} STATIC ${sources})
    target_include_directories(${ARG_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS})
    hg_warnings(${ARG_NAME})
    hg_sanitize(${ARG_NAME})
    # Sanitizer runtimes must reach every executable that links us.
    if(HG_SANITIZE)
      target_link_options(${ARG_NAME} INTERFACE -fsanitize=address,undefined)
    endif()
  else()
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${ARG_NAME} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# What every test runs with: no display or sound device, the sources' folder, and the games platform
# off unless a test turns it on, so that won levels ask the player nothing.
set(HG_TEST_ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;HG_SOURCE_DIR=${CMAKE_SOURCE_DIR};HALLOWGRIT_GAMES_PLATFORM=off")

# hg_test_environment(<target>)
# The test program sets HG_TEST_ENVIRONMENT itself before its tests, so that it runs the same when
# started by hand as under ctest.
function(hg_test_environment target)
  target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/run/TestRunEnvironment.cpp)
  list(JOIN HG_TEST_ENVIRONMENT "|" joined)
  target_compile_definitions(${target} PRIVATE "HG_TEST_ENVIRONMENT=\"${joined}\"")
endfunction()

# hg_test(NAME <target> DEPS <targets...> [SHARDS <n>])
# One test executable for the current tests/ folder, registered with ctest; with SHARDS, as n ctest
# entries that each run one gtest shard, so that a long folder plays side by side under ctest -j.
function(hg_test)
  cmake_parse_arguments(ARG "" "NAME;SHARDS" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${ARG_NAME} ${sources})
  hg_test_environment(${ARG_NAME})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} hg_test_support GTest::gmock GTest::gtest_main)
  hg_warnings(${ARG_NAME})
  hg_sanitize(${ARG_NAME})
  set(environment "${HG_TEST_ENVIRONMENT}")
  if(ARG_SHARDS)
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME ${ARG_NAME}_${shard} COMMAND ${ARG_NAME})
      set_tests_properties(${ARG_NAME}_${shard} PROPERTIES ENVIRONMENT
                            "${environment};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endforeach()
  else()
    add_test(NAME ${ARG_NAME} COMMAND ${ARG_NAME})
    set_tests_properties(${ARG_NAME} PROPERTIES ENVIRONMENT "${environment}")
  endif()
  # Tests that play sounds need the rendered audio content.
  if(TARGET content_audio)
    add_dependencies(${ARG_NAME} content_audio)
  endif()
endfunction()
