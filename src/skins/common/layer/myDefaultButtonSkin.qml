import QtQuick
import Tolvinar

// A plain picture-faced button with a label.
Item {
    id: look
    required property var control
    readonly property alias labelDisplay: label
    state: control.skinState
    implicitWidth: Math.max(140, label.implicitWidth + 40)
    implicitHeight: Theme.touchTarget

    BorderImage {
        objectName: "face"
        anchors.fill: parent
        source: Skins.asset("defaultButton")
        border { left: 26; top: 26; right: 26; bottom: 26 }
    }
    Text {
        id: label
        objectName: "labelDisplay"
        text: look.control.text
        anchors.centerIn: parent
        width: Math.min(implicitWidth, look.width - 24)
        elide: Text.ElideRight
        color: Theme.textOnAccent
        font.pixelSize: look.control.font.pixelSize
        font.bold: true
    }
}
