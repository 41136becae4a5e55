import QtQuick
import QtQuick.Controls
import Tolvinar

// Stands for a view that is not built yet: shows only its name.
Page {
    id: page
    required property var view
    objectName: view.viewName
    opacity: view.opacity

    Label {
        objectName: "viewName"
        anchors.centerIn: parent
        text: page.view.viewName
        font.pixelSize: 28
    }
}
