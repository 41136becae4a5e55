# The static QML module "Tolvinar": views, pop-ups, components and looks,
# with their C++ halves. Loaded from qrc:/Tolvinar/.


set(TOLVINAR_QML_SOURCES
    tolvinar.h tolvinar.cpp
)
set(TOLVINAR_QML_FILES
    Main.qml
)

qt_add_qml_module(Tolvinar
    URI Tolvinar
    VERSION 1.0
    STATIC
    SOURCES ${TOLVINAR_QML_SOURCES}
    QML_FILES ${TOLVINAR_QML_FILES}
)
target_link_libraries(Tolvinar PUBLIC tolvinar_core Qt6::Qml Qt6::Quick Qt6::QuickControls2)
target_include_directories(Tolvinar PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
