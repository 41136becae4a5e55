# Fails when a QML file gives a control a fixed accessible name: screen
# readers must hear the name in the device's language, so it comes from the
# C++ half's Texts.
file(GLOB_RECURSE qml_files ${SOURCE_DIR}/src/*.qml)
set(found "")
foreach(f IN LISTS qml_files)
    file(STRINGS ${f} lines REGEX "Accessible\\.name:[ \t]*(\"|')")
    foreach(line IN LISTS lines)
        file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
        string(STRIP "${line}" line)
        list(APPEND found "${rel}: ${line}")
    endforeach()
endforeach()
if(found)
    list(JOIN found "\n" text)
    message(FATAL_ERROR "Fixed accessible names (give them from Texts):\n${text}")
endif()
