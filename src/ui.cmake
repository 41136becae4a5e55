# The static QML module "Tolvinar": views, pop-ups, components and looks,
# with their C++ halves. Loaded from qrc:/Tolvinar/.
set(TOLVINAR_QML_SOURCES
    tolvinar.h tolvinar.cpp
    platform/QmlHost.h platform/QmlHost.cpp
    views/Start.h views/Start.cpp
    views/Konular.h
    views/giris.h
    views/Member_Ship.h
)
set(TOLVINAR_QML_FILES
    Main.qml
    Theme.qml
    views/StartUi.qml
    views/StartProgress.qml
    views/PlaceholderUi.qml
)
set_source_files_properties(Theme.qml PROPERTIES QT_QML_SINGLETON_TYPE TRUE)

qt_add_qml_module(Tolvinar
    URI Tolvinar
    VERSION 1.0
    STATIC
    RESOURCE_PREFIX /
    SOURCES ${TOLVINAR_QML_SOURCES}
    QML_FILES ${TOLVINAR_QML_FILES}
    NO_PLUGIN_OPTIONAL
)
target_link_libraries(Tolvinar PUBLIC tolvinar_core Qt6::Qml Qt6::Quick Qt6::QuickControls2)
target_include_directories(Tolvinar PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
