import QtQuick
import Tolvinar

// The call-to-action button: accent face, white label.
Item {
    id: look
    required property var control
    readonly property alias labelDisplay: label
    readonly property alias iconDisplay: icon
    state: control.skinState
    implicitWidth: Math.max(140, label.implicitWidth + (icon.visible ? icon.width + 8 : 0) + 32)
    implicitHeight: Theme.touchTarget + 4

    Rectangle {
        id: shadow
        objectName: "shadow"
        x: 0; y: 3; width: parent.width; height: parent.height - 3
        radius: 10
        color: Theme.shadow
    }
    Rectangle {
        id: face
        width: parent.width; height: parent.height - 3
        radius: 10
        color: Theme.accent
        border.color: "#24664A"
        border.width: 1
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            layoutDirection: Qt.locale().textDirection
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
        }
    }

    states: [
        State {
            name: "down"
            PropertyChanges { target: shadow; opacity: 0 }
            PropertyChanges { target: face; y: 2 }
        }
    ]
}
