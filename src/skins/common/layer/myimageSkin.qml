import QtQuick
import Tolvinar

// Only the image: nothing marks a picture still loading or one that failed.
ImageLook {
    id: look
    required property var control
    imageDisplay: image
    state: control.skinState
    implicitWidth: image.implicitWidth
    implicitHeight: image.implicitHeight

    Image {
        id: image
        objectName: "imageDisplay"
        anchors.fill: parent
        source: look.control.source
        fillMode: look.control.fillMode
        asynchronous: true
    }
    states: [
        State { name: "uninitialized" },
        State { name: "loading" },
        State { name: "ready" },
        State { name: "invalid" },
        State { name: "disabled" }
    ]
}
