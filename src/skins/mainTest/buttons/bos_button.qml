import QtQuick
import Tolvinar

// A round icon button; lighter while the pointer is over it.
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
        objectName: "ellipse"
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height); height: width
        radius: width / 2
        color: Theme.accentLight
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

    states: [
        State {
            name: "over"
            PropertyChanges { target: ellipse; opacity: 0.6 }
        }
    ]
}
