import QtQuick
import Tolvinar

// The clock button of the timed game: the count inside a ring.
Item {
    id: look
    required property var control
    readonly property alias labelDisplay: label
    state: control.skinState
    implicitWidth: 64
    implicitHeight: 64

    Text {
        id: label
        objectName: "labelDisplay"
        anchors.centerIn: parent
        text: look.control.text
        color: Theme.text
        font.pixelSize: Theme.fontHeadline
        font.bold: true
    }
    Rectangle {
        id: ellipse
        objectName: "ellipse"
        anchors.centerIn: parent
        width: Math.min(parent.width, parent.height); height: width
        radius: width / 2
        color: "transparent"
        border.color: Theme.accent
        border.width: 4
    }

    states: [
        State {
            name: "over"
            PropertyChanges { target: ellipse; opacity: 0.6 }
        }
    ]
}
