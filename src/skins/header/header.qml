import QtQuick
import Tolvinar

// The header bar of the screens.
BarLook {
    id: look
    required property var control
    contentGroup: content
    state: control.skinState
    implicitWidth: 400
    implicitHeight: 56

    Rectangle {
        anchors.fill: parent
        color: Theme.accent
    }
    Item {
        id: content
        objectName: "contentGroup"
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
    }
}
