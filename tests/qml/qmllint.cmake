# Runs the module's qmllint target (every QML file of the module, with its
# import path) and fails on any unqualified access or unknown property: a
# binding to a name the typed C++ half or the Theme does not have.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target Tolvinar_qmllint
    OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(APPEND out "${err}")
string(REGEX MATCHALL
    "Warning: [^\n]*(Unqualified access|Property \"[^\"\n]*\" not found on type|but no property \"[^\"\n]*\" exists)[^\n]*"
    found "${out}")
if(found)
    list(JOIN found "\n" lines)
    message(FATAL_ERROR "${lines}\n\nFull output:\n${out}")
endif()
