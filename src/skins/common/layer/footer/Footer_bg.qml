import QtQuick
import Tolvinar

// The footer bar of the screens.
BarLook {
    id: look
    required property var control
    contentGroup: content
    state: control.skinState
    implicitWidth: 400
    implicitHeight: 64

    Rectangle {
        anchors.fill: parent
        color: Theme.surface
        Rectangle { width: parent.width; height: 1; color: Theme.accentLight }
    }
    Item {
        id: content
        objectName: "contentGroup"
        anchors.fill: parent
        anchors.margins: 8
    }
}
