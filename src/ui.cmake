# The static QML module "Tolvinar": views, pop-ups, components and looks,
# with their C++ halves. Loaded from qrc:/Tolvinar/.
#
# Every C++ and QML file under the UI folders belongs to the module, so a new
# screen needs no edit here. A QML file that starts with "pragma Singleton"
# becomes a singleton type.
set(TOLVINAR_UI_FOLDERS views component Alerts renderer skins)

set(TOLVINAR_QML_SOURCES)
set(TOLVINAR_QML_FILES Main.qml ViewMenu.qml ViewStack.qml TemplatesWarmUp.qml)
set(TOLVINAR_QML_RESOURCES)
foreach(folder ${TOLVINAR_UI_FOLDERS})
    file(GLOB_RECURSE cpp RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
        ${folder}/*.h ${folder}/*.cpp)
    file(GLOB_RECURSE qml RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${folder}/*.qml)
    file(GLOB_RECURSE res RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
        ${folder}/*.png ${folder}/*.jpg ${folder}/*.svg)
    list(APPEND TOLVINAR_QML_SOURCES ${cpp})
    list(APPEND TOLVINAR_QML_FILES ${qml})
    list(APPEND TOLVINAR_QML_RESOURCES ${res})
endforeach()

foreach(file ${TOLVINAR_QML_FILES})
    file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/${file} first LIMIT_COUNT 3)
    if(first MATCHES "pragma Singleton")
        set_source_files_properties(${file} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
    endif()
endforeach()

qt_add_qml_module(Tolvinar
    URI Tolvinar
    VERSION 1.0
    STATIC
    RESOURCE_PREFIX /
    OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/Tolvinar
    SOURCES ${TOLVINAR_QML_SOURCES}
    QML_FILES ${TOLVINAR_QML_FILES}
    RESOURCES ${TOLVINAR_QML_RESOURCES}
    # C++ items of the module derive from QtQuick's: the tools resolve them there.
    DEPENDENCIES QtQuick
    # The plugin is optional: every program links the module's library, so
    # an import registers its types from there, with no plugin to look up
    # and no call back to the main thread, which may be busy meanwhile.
)
# QtQuick's imports bring the worker-script module: with its library linked,
# its types come with the process instead of a plugin the loader thread
# opens while the window waits (tolvinar.cpp keeps the link; executables list
# it beside Qt6::Qml so the Qt libraries still lead).
target_link_libraries(Tolvinar PUBLIC tolvinar_core Qt6::Qml Qt6::QmlWorkerScript Qt6::Quick)
target_compile_options(Tolvinar PRIVATE -Wall -Wextra)
# The controls' style, at :/qtquickcontrols2.conf where the controls look for it.
qt_add_resources(Tolvinar tolvinar_style PREFIX / FILES qtquickcontrols2.conf)
# The platform types' metatypes, for the foreign registrations in PlatformTypes.h.
qt_extract_metatypes(tolvinar_core)
target_include_directories(Tolvinar PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})

# The generated type registration includes every header of the module by its
# bare name. It alone gets a folder of one-line headers that lead on to the
# real ones, so no source reaches a header by a bare name, and two headers of
# one name stop the configure instead of one hiding the other. Called once
# the folders have added their files.
function(tolvinar_registration_includes target)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/registration_includes)
    get_target_property(sources ${target} SOURCES)
    set(names)
    foreach(source ${sources})
        if(NOT source MATCHES "\\.h$" OR source MATCHES "^\\$<")
            continue()
        endif()
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
        cmake_path(GET source FILENAME name)
        if(name IN_LIST names)
            message(FATAL_ERROR "Two headers of the QML module are named ${name}; rename one.")
        endif()
        list(APPEND names ${name})
        file(CONFIGURE OUTPUT ${folder}/${name} CONTENT "#include \"${source}\"\n" @ONLY)
    endforeach()
    string(TOLOWER ${target} lower)
    set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/${lower}_qmltyperegistrations.cpp
        APPEND PROPERTY INCLUDE_DIRECTORIES ${folder})
endfunction()

# Pictures, sounds and fonts that ship with the application, at qrc:/assets/...,
# qrc:/sound/... and qrc:/fonts/... (paths relative to the repository root).
file(GLOB_RECURSE TOLVINAR_SHIPPED RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/assets/* ${PROJECT_SOURCE_DIR}/sound/* ${PROJECT_SOURCE_DIR}/fonts/*)
list(FILTER TOLVINAR_SHIPPED EXCLUDE REGEX "(README|\\.md$|\\.txt$)")
if(TOLVINAR_SHIPPED)
    foreach(file ${TOLVINAR_SHIPPED})
        set_source_files_properties(${PROJECT_SOURCE_DIR}/${file} PROPERTIES QT_RESOURCE_ALIAS ${file})
    endforeach()
    list(TRANSFORM TOLVINAR_SHIPPED PREPEND ${PROJECT_SOURCE_DIR}/)
    qt_add_resources(Tolvinar tolvinar_shipped PREFIX / FILES ${TOLVINAR_SHIPPED})
endif()

# The fonts of the word texts, made at build time from Debian's Noto fonts by
# tools/fonts/make-fonts.py (the CJK ones cut down to the characters the demo
# content's names and the texts use), at qrc:/fonts/...
find_program(TOLVINAR_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
execute_process(COMMAND ${TOLVINAR_FONT_PYTHON} -c "import fontTools"
    RESULT_VARIABLE fonttools_missing OUTPUT_QUIET ERROR_QUIET)
if(NOT TOLVINAR_FONT_PYTHON OR fonttools_missing)
    message(FATAL_ERROR "/usr/bin/python3 with fontTools is needed for the fonts "
        "(Debian package fonttools): run scripts/setup")
endif()
set(TOLVINAR_CLDR /usr/share/unicode/cldr/common)
set(font_dir ${CMAKE_CURRENT_BINARY_DIR}/fonts)
set(font_files arabicFont.ttf arabicFont-Arabic.ttf arabicFont-Hebrew.ttf
    arabicFont-CJK-JP.otf arabicFont-CJK-SC.otf gulim.otf)
list(TRANSFORM font_files PREPEND ${font_dir}/ OUTPUT_VARIABLE font_outputs)
file(GLOB font_texts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/i18n/*.ts)
set(font_inputs ${PROJECT_SOURCE_DIR}/tools/fonts/make-fonts.py ${font_texts}
    /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf
    /usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf
    /usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf
    /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc)
foreach(locale ko ja zh)
    foreach(folder annotations annotationsDerived main)
        if(EXISTS ${TOLVINAR_CLDR}/${folder}/${locale}.xml)
            list(APPEND font_inputs ${TOLVINAR_CLDR}/${folder}/${locale}.xml)
        endif()
    endforeach()
endforeach()
add_custom_command(OUTPUT ${font_outputs}
    COMMAND ${TOLVINAR_FONT_PYTHON} ${PROJECT_SOURCE_DIR}/tools/fonts/make-fonts.py
        ${font_dir} ${TOLVINAR_CLDR} ${font_texts}
    DEPENDS ${font_inputs}
    COMMENT "Making the shipped fonts"
    VERBATIM)
foreach(file ${font_files})
    set_source_files_properties(${font_dir}/${file} PROPERTIES QT_RESOURCE_ALIAS fonts/${file})
endforeach()
# Uncompressed, so that they are read in place (Fonts.cpp).
qt_add_resources(Tolvinar tolvinar_fonts PREFIX / FILES ${font_outputs} OPTIONS -no-compress)
