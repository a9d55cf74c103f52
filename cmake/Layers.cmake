# Each layer is one library made of every source under its folders.
function(kestrune_layer name)
  cmake_parse_arguments(L "" "" "DIRS;EXCLUDE" ${ARGN})
  set(srcs "")
  foreach(d IN LISTS L_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${PROJECT_SOURCE_DIR}/${d}/*.cpp" "${PROJECT_SOURCE_DIR}/${d}/*.c")
    list(APPEND srcs ${found})
  endforeach()
  list(FILTER srcs EXCLUDE REGEX "/app/main\\.cpp$")
  foreach(x IN LISTS L_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${x}")
  endforeach()
  if(NOT srcs)
    set(empty "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    file(WRITE "${empty}" "// this layer has no sources yet\n")
    set(srcs "${empty}")
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
endfunction()

# Every test has a time-out, so a hang fails in seconds instead of running on
# (-DKESTRUNE_TEST_TIMEOUT=<seconds> sets another).
if(NOT DEFINED KESTRUNE_TEST_TIMEOUT)
  if(KESTRUNE_SANITIZE)
    set(KESTRUNE_TEST_TIMEOUT 90)
  else()
    set(KESTRUNE_TEST_TIMEOUT 15)
  endif()
endif()

# kestrune_tests(<layer folder> <libraries...>): one test executable per
# sub-folder of tests/<layer folder>, named test_<layer>_<sub>. Each links the
# test environment of tests/support (headless drivers, folders) whole.
# SKIP <sub-folders...> leaves those sub-folders to their own rules.
function(kestrune_tests layer)
  cmake_parse_arguments(T "" "" "SKIP" ${ARGN})
  file(GLOB subs LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*")
  foreach(sub IN LISTS subs)
    get_filename_component(subname "${sub}" NAME)
    if(IS_DIRECTORY "${sub}" AND NOT subname IN_LIST T_SKIP)
      get_filename_component(subname "${sub}" NAME)
      file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${sub}/*.cpp")
      if(srcs)
        set(exe test_${layer}_${subname})
        add_executable(${exe} ${srcs})
        target_link_libraries(${exe} PRIVATE ${T_UNPARSED_ARGUMENTS} "$<LINK_LIBRARY:WHOLE_ARCHIVE,kestrune_testsupport>"
          GTest::gtest GTest::gmock GTest::gtest_main)
        gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 30
          PROPERTIES TIMEOUT ${KESTRUNE_TEST_TIMEOUT})
      endif()
    endif()
  endforeach()
endfunction()
