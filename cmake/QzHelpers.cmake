# qz_add_test(NAME SOURCES src... LIBS lib...)
# One GoogleTest executable; every test case becomes a CTest test.
function(qz_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QZ_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp")
endfunction()

# qz_embed_binary(TARGET SYMBOL FILE [DEPENDS dep...])
# Adds to TARGET a generated source that defines `const std::uint8_t SYMBOL[]` and
# `const std::size_t SYMBOL_size` with the bytes of FILE (regenerated when FILE changes).
function(qz_embed_binary target symbol file)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/embedded_${symbol}.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${out} -DSYMBOL=${symbol}
            -P ${PROJECT_SOURCE_DIR}/cmake/QzEmbed.cmake
    DEPENDS ${file} ${PROJECT_SOURCE_DIR}/cmake/QzEmbed.cmake ${ARG_DEPENDS}
    COMMENT "Embedding ${file}")
  target_sources(${target} PRIVATE ${out})
endfunction()

# Adds every immediate child folder of the current source folder that has a CMakeLists.txt.
macro(qz_add_child_folders)
  file(GLOB _qz_children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} *)
  list(SORT _qz_children)
  foreach(_qz_child IN LISTS _qz_children)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_qz_child}/CMakeLists.txt)
      add_subdirectory(${_qz_child})
    endif()
  endforeach()
endmacro()
