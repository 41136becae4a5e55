# Runs the module's qmllint target (every QML file of the module, with its
# import path) and fails on any unqualified access.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target Tolvinar_qmllint
    OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(APPEND out "${err}")
string(REGEX MATCHALL "Warning: [^\n]*Unqualified access" found "${out}")
if(found)
    message(FATAL_ERROR "${out}")
endif()
