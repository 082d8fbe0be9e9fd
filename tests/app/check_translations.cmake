# Collects the texts of the manager (tr() and forms) and of the string table into copies of the
# language modules' .ts files, as `update_translations` does, and fails when a copy then holds
# a text without a finished translation: a text added without translating it.
file(GLOB sources ${SOURCE_DIR}/app/*.cpp ${SOURCE_DIR}/app/*.h ${SOURCE_DIR}/app/*.ui)
list(APPEND sources ${SOURCE_DIR}/resources/strings/strings.cpp)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(failed "")
foreach(language LangFRA LangGER LangChs)
  file(COPY ${SOURCE_DIR}/resources/translations/${language}.ts DESTINATION ${WORK_DIR})
  execute_process(COMMAND ${LUPDATE} -silent -no-obsolete -locations none
                          -tr-function-alias QT_TR_NOOP+=QZ_TEXT ${sources} -ts ${WORK_DIR}/${language}.ts
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed on ${language}.ts")
  endif()
  execute_process(COMMAND ${LRELEASE} ${WORK_DIR}/${language}.ts -qm ${WORK_DIR}/${language}.qm
                  OUTPUT_VARIABLE report RESULT_VARIABLE status)
  string(REGEX MATCH "\\(([0-9]+) finished and ([0-9]+) unfinished\\)" counts "${report}")
  if(NOT status EQUAL 0 OR NOT counts OR NOT CMAKE_MATCH_2 EQUAL 0 OR report MATCHES "untranslated")
    string(APPEND failed "${language}: ${report}\n")
  else()
    message(STATUS "${language}: ${CMAKE_MATCH_1} texts, all translated")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "Texts without a translation (run the update_translations target and "
                      "translate them in resources/translations):\n${failed}")
endif()
