import QtQuick
import Tolvinar

// One picture tile with its word and the two marks. Only the picture
// takes touches.
Item {
    id: root
    required property Touchme view
    required property Touchcomp comp
    anchors.fill: parent

    // gel: the tile fades in once it exists.
    opacity: 0
    NumberAnimation on opacity {
        id: gel
        from: 0
        to: 1
        duration: Theme.fadeInMs
    }

    Rectangle {
        anchors.fill: parent
        radius: Theme.tileRadius
        color: Theme.surface
        border.color: root.view.imgtrueVisible ? Theme.right
                    : root.view.imgwrongVisible ? Theme.wrong : Theme.tileBorder
        border.width: root.view.imgtrueVisible || root.view.imgwrongVisible ? Theme.frameWidth : 1
    }

    Image {
        id: myIMG
        objectName: "myIMG"
        anchors.fill: parent
        anchors.margins: Theme.exerciseGap
        source: root.view.myIMG
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        MouseArea {
            anchors.fill: parent
            onClicked: {
                root.comp.kontrol(root.view)
                root.comp.pressed()
            }
        }
    }

    Image {
        objectName: "imgtrue"
        visible: root.view.imgtrueVisible
        source: "qrc:/assets/true.png"
        width: Theme.markSize
        height: Theme.markSize
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: Theme.exerciseGap
    }
    Image {
        objectName: "imgwrong"
        visible: root.view.imgwrongVisible
        source: "qrc:/assets/eror.png"
        width: Theme.markSize
        height: Theme.markSize
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: Theme.exerciseGap
    }
}
