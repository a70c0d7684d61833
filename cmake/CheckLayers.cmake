# Checks that the libraries run one way: every #include of a source file names a header of its own
# unit or of a lower layer, and only engine/ includes the platform libraries it wraps.
#   cmake -DROOT=<source folder> -P cmake/CheckLayers.cmake
#
# Layers, lowest first. Units of one rank are siblings and may not include each other.
set(HG_LAYERS
    "engine"
    "frame"
    "rhythm"
    "level"
    "enemies"
    "level/tower level/scaffolding level/workers level/decor"
    "level/site level/progression"
    "level/controls"
    "level/celebration"
    "level/manager"
    "services"
    "frontend"
    "app")
# The level's parts have folders of their own; the rest of level/ (gauges, interfaces) is its core.
set(HG_LEVEL_PARTS tower scaffolding workers decor site progression controls celebration manager)
set(HG_PLATFORM_HEADERS "SDL" "box2d/" "openssl/" "sndfile" "curl/")

cmake_policy(VERSION 3.25)

if(NOT ROOT)
  message(FATAL_ERROR "CheckLayers: pass -DROOT=<source folder>")
endif()

set(rank 0)
foreach(layer IN LISTS HG_LAYERS)
  string(REPLACE " " ";" units "${layer}")
  foreach(unit IN LISTS units)
    string(REPLACE "/" "_" key "${unit}")
    set(RANK_${key} ${rank})
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()

# The unit a path ("level/site/X.h") belongs to, or "" for a path outside the layers.
function(hg_unit_of path out)
  string(REGEX MATCH "^level/([A-Za-z]+)/" part "${path}")
  if(part AND CMAKE_MATCH_1 IN_LIST HG_LEVEL_PARTS)
    set(${out} "level/${CMAKE_MATCH_1}" PARENT_SCOPE)
    return()
  endif()
  string(REGEX MATCH "^[A-Za-z]+" top "${path}")
  if(DEFINED RANK_${top} AND path MATCHES "/")
    set(${out} "${top}" PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

set(failures "")
file(GLOB_RECURSE sources RELATIVE "${ROOT}"
     "${ROOT}/engine/*.h" "${ROOT}/engine/*.cpp" "${ROOT}/frame/*.h" "${ROOT}/frame/*.cpp"
     "${ROOT}/rhythm/*.h" "${ROOT}/rhythm/*.cpp" "${ROOT}/level/*.h" "${ROOT}/level/*.cpp"
     "${ROOT}/enemies/*.h" "${ROOT}/enemies/*.cpp" "${ROOT}/services/*.h" "${ROOT}/services/*.cpp"
     "${ROOT}/frontend/*.h" "${ROOT}/frontend/*.cpp" "${ROOT}/app/*.h" "${ROOT}/app/*.cpp")
foreach(source IN LISTS sources)
  hg_unit_of("${source}" unit)
  string(REPLACE "/" "_" unit_key "${unit}")
  set(unit_rank ${RANK_${unit_key}})
  file(STRINGS "${ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(target "${CMAKE_MATCH_1}")
      hg_unit_of("${target}" target_unit)
      if(target_unit STREQUAL "" OR target_unit STREQUAL unit)
        continue()
      endif()
      string(REPLACE "/" "_" target_key "${target_unit}")
      set(target_rank ${RANK_${target_key}})
      if(target_rank GREATER unit_rank)
        list(APPEND failures "${source}: includes \"${target}\" of ${target_unit}, a higher layer than ${unit}")
      elseif(target_rank EQUAL unit_rank)
        list(APPEND failures "${source}: includes \"${target}\" of ${target_unit}, a sibling of ${unit}")
      endif()
    elseif(NOT unit STREQUAL "engine" AND line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      set(target "${CMAKE_MATCH_1}")
      foreach(prefix IN LISTS HG_PLATFORM_HEADERS)
        string(FIND "${target}" "${prefix}" at)
        if(at EQUAL 0)
          list(APPEND failures "${source}: includes <${target}>, which only engine/ may use")
        endif()
      endforeach()
    endif()
  endforeach()
endforeach()

if(failures)
  list(LENGTH failures count)
  string(REPLACE ";" "\n  " text "${failures}")
  message(FATAL_ERROR "${count} include(s) against the layer order:\n  ${text}")
endif()
list(LENGTH sources checked)
message(STATUS "Layer order holds in ${checked} files")
