import QtQuick
import Tolvinar

// The true and false buttons: face, icon, label. Disabled dims the face and
// greys the label; the pointer over it lights the label orange and bold.
Item {
    id: look
    required property var control
    readonly property alias labelDisplay: label
    readonly property alias iconDisplay: icon
    state: control.skinState
    implicitWidth: Math.max(140, label.implicitWidth + (icon.visible ? icon.width + 8 : 0) + 32)
    implicitHeight: Math.max(Theme.touchTarget, 56)

    BorderImage {
        id: face
        objectName: "face"
        anchors.fill: parent
        source: Skins.asset("trueorfalse_butn")
        border { left: 26; top: 26; right: 26; bottom: 26 }
    }
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8
        Image {
            id: icon
            objectName: "iconDisplay"
            source: look.control.icon ? look.control.icon.source : ""
            visible: source != ""
            width: 32; height: 32
            sourceSize: Qt.size(64, 64)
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
            font.bold: false
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    states: [
        State {
            name: "disabled"
            PropertyChanges { target: face; opacity: 0.3 }
            PropertyChanges { target: label; color: "#B7B7B7"; font.bold: false }
        },
        State {
            name: "over"
            PropertyChanges { target: face; opacity: 1 }
            PropertyChanges { target: label; color: "#FFBE19"; font.bold: true }
        }
    ]
}
