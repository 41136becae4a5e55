import QtQuick
import Tolvinar

// Stands for a view that is not built yet: shows only its name.
Rectangle {
    id: page
    required property View view
    objectName: view.viewName
    opacity: view.opacity
    color: Theme.background

    Text {
        objectName: "viewName"
        anchors.centerIn: parent
        text: page.view.viewName
        font.pixelSize: Theme.fontDisplay
        color: Theme.text
    }
}
