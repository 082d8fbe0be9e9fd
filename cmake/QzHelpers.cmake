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

# qz_check_test_sources(FOLDER)
# Fails the configure when a "*_test.cpp" below FOLDER is a source of no target defined in
# FOLDER or its subfolders: a test file that no target builds would never run, and nothing
# else would say so. Call it after every test folder was added.
function(qz_check_test_sources folder)
  set(built "")
  set(pending ${folder})
  while(pending)
    list(POP_FRONT pending dir)
    get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND pending ${children})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "INTERFACE_LIBRARY")
        continue()
      endif()
      get_target_property(sources ${target} SOURCES)
      get_target_property(source_dir ${target} SOURCE_DIR)
      foreach(source IN LISTS sources)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE)
        list(APPEND built ${source})
      endforeach()
    endforeach()
  endwhile()
  file(GLOB_RECURSE test_files ${folder}/*_test.cpp)
  set(unbuilt "")
  foreach(file IN LISTS test_files)
    cmake_path(NORMAL_PATH file)
    if(NOT file IN_LIST built)
      list(APPEND unbuilt ${file})
    endif()
  endforeach()
  if(unbuilt)
    list(JOIN unbuilt "\n  " listed)
    message(FATAL_ERROR "These test files belong to no target, so their tests would never run; "
                        "add each to the SOURCES of a test target in its folder's "
                        "CMakeLists.txt:\n  ${listed}")
  endif()
endfunction()
