import QtQuick
import Tolvinar

// The new-learner tile: a picture with the label under it; pressed swaps in
// the darker picture.
Item {
    id: look
    required property var control
    readonly property alias labelDisplay: label
    state: control.skinState
    implicitWidth: 128
    implicitHeight: 128 + label.implicitHeight + 6

    Image {
        id: picture
        objectName: "picture"
        width: Math.min(parent.width, parent.height - label.height - 6); height: width
        anchors.horizontalCenter: parent.horizontalCenter
        source: Skins.asset("CreatNew")
        sourceSize: Qt.size(256, 256)
        fillMode: Image.PreserveAspectFit
    }
    Text {
        id: label
        objectName: "labelDisplay"
        text: look.control.text
        width: parent.width
        anchors.bottom: parent.bottom
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: 2
        color: Theme.text
        font.pixelSize: look.control.font.pixelSize
    }

    states: [
        State {
            name: "down"
            PropertyChanges { target: picture; source: Skins.asset("CreatNew_down") }
        }
    ]
}
