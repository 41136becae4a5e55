import QtQuick
import Tolvinar

// A message bubble that is a button: the label is rich text.
Item {
    id: look
    required property var control
    readonly property alias labelDisplay: label
    state: control.skinState
    implicitWidth: 240
    implicitHeight: Math.max(72, label.implicitHeight + 40)

    BorderImage {
        objectName: "bubble"
        anchors.fill: parent
        source: Skins.asset("btnicon_mesajBox")
        border { left: 28; top: 26; right: 28; bottom: 30 }
    }
    Text {
        id: label
        objectName: "labelDisplay"
        text: look.control.text
        textFormat: Text.RichText
        anchors { fill: parent; leftMargin: 16; rightMargin: 16; topMargin: 10; bottomMargin: 26 }
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
        color: Theme.text
        font.pixelSize: look.control.font.pixelSize
    }
}
