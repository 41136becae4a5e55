import QtQuick
import Tolvinar

// The round social sign-in button: only its picture, no label.
Item {
    id: look
    required property var control
    state: control.skinState
    implicitWidth: 64
    implicitHeight: 64
    layer.enabled: true // drawn once, redrawn on change

    Image {
        id: picture
        objectName: "picture"
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height); height: width
        source: Skins.asset("facebookButton")
        sourceSize: Qt.size(128, 128)
        fillMode: Image.PreserveAspectFit
    }

    states: [
        State {
            name: "down"
            PropertyChanges { target: picture; opacity: 0.5 }
        }
    ]
}
