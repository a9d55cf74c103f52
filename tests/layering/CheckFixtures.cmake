# Runs the layer check on two small trees: one that keeps to the layers and
# must pass, and one with a fault of every kind that must report exactly
# those faults.
#   cmake -DCHECKER=<CheckLayers.cmake> -DFIXTURES=<folder> -P CheckFixtures.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${FIXTURES}/good -P "${CHECKER}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a tree that keeps to the layers was refused:\n${out}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${FIXTURES}/bad -P "${CHECKER}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(rc EQUAL 0)
  message(FATAL_ERROR "a tree with faults passed:\n${out}")
endif()

string(REPLACE "\n" ";" lines "${out}")
set(found "")
foreach(line IN LISTS lines)
  if(line MATCHES "^layering: (.*: .*)$")
    list(APPEND found "${CMAKE_MATCH_1}")
  endif()
endforeach()
file(STRINGS "${FIXTURES}/bad.expected" expected)
list(SORT found)
list(SORT expected)
if(NOT found STREQUAL expected)
  string(REPLACE ";" "\n  " f "${found}")
  string(REPLACE ";" "\n  " e "${expected}")
  message(FATAL_ERROR "faults found:\n  ${f}\nfaults expected:\n  ${e}")
endif()
