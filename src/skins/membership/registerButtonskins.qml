import QtQuick
import Tolvinar

// The sign-up button: a gradient face that sinks onto a shadow when pressed.
Item {
    id: look
    required property var control
    readonly property alias labelDisplay: label
    readonly property alias iconDisplay: icon
    state: control.skinState
    implicitWidth: Math.max(160, label.implicitWidth + (icon.visible ? icon.width + 8 : 0) + 32)
    implicitHeight: Theme.touchTarget + 4

    Rectangle {
        id: shadow
        objectName: "shadow"
        y: 3; width: parent.width; height: parent.height - 3
        radius: 12
        color: Theme.shadowStrong
        opacity: 0
    }
    Rectangle {
        id: face
        width: parent.width; height: parent.height - 3
        radius: 12
        gradient: Gradient {
            GradientStop { position: 0; color: "#4FAE84" }
            GradientStop { position: 1; color: Theme.accent }
        }
    }
    Row {
        id: row
        anchors.centerIn: face
        spacing: 8
        Image {
            id: icon
            objectName: "iconDisplay"
            source: look.control.icon ? look.control.icon.source : ""
            visible: source != ""
            width: 28; height: 28
            sourceSize: Qt.size(56, 56)
            fillMode: Image.PreserveAspectFit
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            id: label
            objectName: "labelDisplay"
            text: look.control.text
            visible: text !== ""
            color: Theme.textOnAccent
            font.pixelSize: look.control.font.pixelSize
            font.bold: true
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, look.width - 32 - (icon.visible ? icon.width + 8 : 0))
            elide: Text.ElideRight
        }
    }

    states: [
        State {
            name: "down"
            PropertyChanges { target: shadow; opacity: 1 }
            PropertyChanges { target: face; y: 2 }
        }
    ]
}
