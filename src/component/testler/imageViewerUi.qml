import QtQuick
import Tolvinar

// One picture filling its box.
Item {
    id: root
    required property ImageViewer view
    Image {
        objectName: "imgviewPicture"
        anchors.fill: parent
        source: root.view.picture
        fillMode: Image.PreserveAspectFit
        asynchronous: true
    }
}
