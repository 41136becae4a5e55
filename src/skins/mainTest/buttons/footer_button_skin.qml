import QtQuick
import Tolvinar

// An icon button of the footer bar.
Item {
    id: look
    required property var control
    readonly property alias iconDisplay: icon
    state: control.skinState
    implicitWidth: 64
    implicitHeight: Theme.touchTarget + 8

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: Theme.accentLight
    }
    Image {
        id: icon
        objectName: "iconDisplay"
        anchors.centerIn: parent
        width: 36; height: 36
        source: look.control.icon ? look.control.icon.source : ""
        sourceSize: Qt.size(72, 72)
        fillMode: Image.PreserveAspectFit
    }
}
