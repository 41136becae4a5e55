import QtQuick
import Tolvinar

// A round panel behind a group of the game screen.
BarLook {
    id: look
    required property var control
    contentGroup: content
    state: control.skinState
    implicitWidth: 120
    implicitHeight: 120
    layer.enabled: true // drawn once, redrawn on change

    Rectangle {
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height); height: width
        radius: width / 2
        color: Theme.accentLight
    }
    Item {
        id: content
        objectName: "contentGroup"
        anchors.fill: parent
    }
}
