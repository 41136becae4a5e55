import QtQuick
import Tolvinar

// The tutor's round footer buttons: ellipse, icon and a gloss over the icon.
Item {
    id: look
    required property var control
    readonly property alias iconDisplay: icon
    state: control.skinState
    implicitWidth: 64
    implicitHeight: 64
    layer.enabled: true // drawn once, redrawn on change

    Rectangle {
        id: ellipse
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height); height: width
        radius: width / 2
        color: Theme.surface
        border.color: Theme.accent
        border.width: 2
    }
    Image {
        id: icon
        objectName: "iconDisplay"
        anchors.centerIn: parent
        width: ellipse.width * 0.6; height: width
        source: look.control.icon ? look.control.icon.source : ""
        sourceSize: Qt.size(96, 96)
        fillMode: Image.PreserveAspectFit
    }
    Image {
        objectName: "gloss"
        anchors.fill: ellipse
        source: Skins.asset("gloss")
        sourceSize: Qt.size(128, 128)
    }

    states: [
        State {
            name: "disabled"
            PropertyChanges { target: icon; opacity: 0.5 }
        }
    ]
}
