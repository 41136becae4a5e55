import QtQuick
import Tolvinar

// The close picture of the game screens; no label.
Item {
    id: look
    required property var control
    state: control.skinState
    implicitWidth: Theme.touchTarget
    implicitHeight: Theme.touchTarget

    Image {
        objectName: "picture"
        anchors.fill: parent
        anchors.margins: 4
        source: Skins.asset("eror")
        sourceSize: Qt.size(96, 96)
        fillMode: Image.PreserveAspectFit
    }
}
