pragma ComponentBehavior: Bound
import QtQuick
import Tolvinar

// Two rows of two picture tiles. A press anywhere inside reaches the host
// (view.pressed) after the tile's own handling.
Item {
    id: root
    required property Touchcomp view
    anchors.fill: parent

    // Presses beside the pictures.
    MouseArea {
        objectName: "touchcompArea"
        anchors.fill: parent
        onClicked: root.view.pressed()
    }

    Column {
        anchors.fill: parent
        anchors.margins: Theme.exerciseGap
        spacing: Theme.exerciseGap
        Repeater {
            model: [root.view.ilksira, root.view.ikincisira]
            Row {
                id: row
                required property var modelData
                required property int index
                objectName: index === 0 ? "ilksira" : "ikincisira"
                spacing: Theme.exerciseGap
                height: (root.height - 3 * Theme.exerciseGap) / Math.round(root.view.siksayi / 2)
                Repeater {
                    model: row.modelData
                    // Each tile is made in place, not through a Loader: a
                    // new question builds four of them before its first frame.
                    // Only the picture takes touches.
                    Item {
                        id: tile
                        required property Touchme modelData
                        required property int index
                        readonly property Touchme view: modelData
                        objectName: "tile" + (row.index * 2 + index)
                        width: (root.width - 3 * Theme.exerciseGap) / 2
                        height: row.height

                        // gel: the tile fades in once the exercise begins.
                        opacity: 0
                        NumberAnimation on opacity {
                            id: gel
                            running: !root.view.held
                            from: 0
                            to: 1
                            duration: Theme.fadeInMs
                        }

                        Rectangle {
                            anchors.fill: parent
                            radius: Theme.tileRadius
                            color: Theme.surface
                            border.color: tile.modelData.imgtrueVisible ? Theme.right
                                        : tile.modelData.imgwrongVisible ? Theme.wrong
                                        : Theme.tileBorder
                            border.width: tile.modelData.imgtrueVisible
                                          || tile.modelData.imgwrongVisible ? Theme.frameWidth : 1
                        }

                        Image {
                            objectName: "myIMG"
                            anchors.fill: parent
                            anchors.margins: Theme.exerciseGap
                            source: tile.modelData.myIMG
                            fillMode: Image.PreserveAspectFit
                            asynchronous: true
                            MouseArea {
                                anchors.fill: parent
                                onClicked: {
                                    root.view.kontrol(tile.modelData)
                                    root.view.pressed()
                                }
                            }
                        }

                        // A mark's picture is asked for once it shows: most
                        // tiles never show one.
                        Image {
                            objectName: "imgtrue"
                            visible: tile.modelData.imgtrueVisible
                            source: visible ? "qrc:/assets/true.png" : ""
                            width: Theme.markSize
                            height: Theme.markSize
                            anchors.top: parent.top
                            anchors.right: parent.right
                            anchors.margins: Theme.exerciseGap
                        }
                        Image {
                            objectName: "imgwrong"
                            visible: tile.modelData.imgwrongVisible
                            source: visible ? "qrc:/assets/eror.png" : ""
                            width: Theme.markSize
                            height: Theme.markSize
                            anchors.top: parent.top
                            anchors.right: parent.right
                            anchors.margins: Theme.exerciseGap
                        }
                    }
                }
            }
        }
    }
}
