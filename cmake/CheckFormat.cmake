# Fails when a C++ file of the repository differs from what the repository's .clang-format makes of it.
#   cmake -DROOT=<source folder> -DCLANG_FORMAT=<clang-format> -P cmake/CheckFormat.cmake
cmake_policy(VERSION 3.25)
if(NOT ROOT OR NOT CLANG_FORMAT)
  message(FATAL_ERROR "CheckFormat: pass -DROOT=<source folder> -DCLANG_FORMAT=<clang-format>")
endif()
set(files "")
foreach(dir app bench engine enemies frame frontend level rhythm services tests tools)
  file(GLOB_RECURSE found "${ROOT}/${dir}/*.h" "${ROOT}/${dir}/*.cpp")
  list(APPEND files ${found})
endforeach()
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror ${files}
                RESULT_VARIABLE result ERROR_VARIABLE report)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Files not formatted (run clang-format -i on them):\n${report}")
endif()
list(LENGTH files checked)
message(STATUS "${checked} files formatted")
