pragma ComponentBehavior: Bound
import QtQuick
import Tolvinar

// The picture in its frame, the true and the false button below, and the
// marks over the picture. Each shown mark turns once (don); at the end of
// the turn both marks hide.
Item {
    id: root
    required property Yesno view
    anchors.fill: parent

    function colourOf(name, otherwise) {
        return name === "Green" ? Theme.right : name === "Red" ? Theme.wrong : otherwise
    }

    // Presses on the picture, the frame and beside the buttons.
    MouseArea {
        objectName: "yesnoArea"
        anchors.fill: parent
        onClicked: root.view.pressed()
    }

    Rectangle {
        id: brd
        objectName: "brd"
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.margins: Theme.exerciseGap
        width: parent.width - 2 * Theme.exerciseGap
        height: parent.height * 0.68
        radius: Theme.tileRadius
        color: Theme.surface
        border.width: Theme.frameWidth
        border.color: root.colourOf(root.view.brdColor, Theme.tileBorder)
        Image {
            id: img
            objectName: "img"
            anchors.fill: parent
            anchors.margins: Theme.exerciseGap * 2
            source: root.view.img
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }
    }

    Item {
        id: marks
        anchors.centerIn: brd
        width: Theme.markSize * 2
        height: Theme.markSize * 2
        visible: root.view.imgtrueVisible || root.view.imgwrongVisible
        onVisibleChanged: if (visible) don.restart()
        Image {
            objectName: "imgtrue"
            anchors.fill: parent
            visible: root.view.imgtrueVisible
            source: "qrc:/assets/true.png"
        }
        Image {
            objectName: "imgwrong"
            anchors.fill: parent
            visible: root.view.imgwrongVisible
            source: "qrc:/assets/eror.png"
        }
        RotationAnimation {
            id: don
            target: marks
            from: 0
            to: 360
            duration: Theme.donMs
            onFinished: root.view.don_effectEnd()
        }
    }

    Row {
        anchors.top: brd.bottom
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.margins: Theme.exerciseGap
        spacing: Theme.exerciseGap * 3
        Repeater {
            model: [
                { name: "btnDogru", icon: "qrc:/assets/common/trueorfalse/true.png" },
                { name: "btnYanlis", icon: "qrc:/assets/common/trueorfalse/false.png" }
            ]
            Rectangle {
                id: button
                required property var modelData
                required property int index
                readonly property bool isTrue: index === 0
                readonly property bool active: isTrue ? root.view.btnDogruEnabled
                                                      : root.view.btnYanlisEnabled
                readonly property string colourName: isTrue ? root.view.btnDogruColor
                                                            : root.view.btnYanlisColor
                objectName: modelData.name
                width: Math.min((root.width - 5 * Theme.exerciseGap) / 2, height * 1.6)
                height: parent.height
                radius: Theme.tileRadius
                color: root.colourOf(colourName, Theme.surface)
                border.width: 2
                border.color: root.colourOf(colourName, Theme.tileBorder)
                opacity: active ? 1 : Theme.disabledOpacity
                Image {
                    anchors.fill: parent
                    anchors.margins: Theme.exerciseGap
                    source: button.modelData.icon
                    fillMode: Image.PreserveAspectFit
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        if (button.isTrue)
                            root.view.btnDogru_clickHandler()
                        else
                            root.view.btnYanlis_clickHandler()
                        root.view.pressed()
                    }
                }
            }
        }
    }
}
