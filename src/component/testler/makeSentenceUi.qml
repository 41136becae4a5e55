pragma ComponentBehavior: Bound
import QtQuick
import Tolvinar

// Prompt (word mode), answer row, source row; the picture slides in over
// the top half and out again. Rows run right to left for Arabic and Hebrew.
Item {
    id: root
    required property MakeSentence view
    anchors.fill: parent
    clip: true

    readonly property real tileWidth: width / 4.2
    readonly property real rowHeight: height * 0.4 - Theme.exerciseGap
    // A sixth of the height; lower when the tiles need more than two lines
    // of four (long words), so no tile leaves its row.
    readonly property real tileHeight: Math.min(height / 6,
        (rowHeight - Theme.exerciseGap) / Math.max(2, Math.ceil(view.elemanlar.length / 4)))

    // Presses on the prompt, the picture and empty spots of the rows.
    MouseArea {
        objectName: "makeSentenceArea"
        anchors.fill: parent
        onClicked: root.view.pressed()
    }

    SkinLabel {
        id: sorulbl
        objectName: "sorulbl"
        visible: root.view.wordMode
        x: Theme.exerciseGap
        y: Theme.exerciseGap
        width: root.width - 2 * Theme.exerciseGap
        height: root.height / 5 - 2 * Theme.exerciseGap
        skin: "lblStyle"
        text: root.view.sorulbl
        fontFamily: root.view.fontFamily
        rightToLeft: root.view.rightToLeft
    }

    component TileRow: Rectangle {
        id: rowBox
        property var tiles
        property string rowName
        objectName: rowName
        radius: Theme.tileRadius
        color: TextStyles.look("wordPuzzle").fill
        border.color: TextStyles.look("wordPuzzle").border
        Flow {
            anchors.fill: parent
            anchors.margins: Theme.exerciseGap / 2
            spacing: (width - 4 * root.tileWidth) / 4
            layoutDirection: root.view.rightToLeft ? Qt.RightToLeft : Qt.LeftToRight
            Repeater {
                model: rowBox.tiles
                Item {
                    id: tile
                    required property int modelData
                    width: root.tileWidth
                    height: root.tileHeight
                    SkinLabel {
                        objectName: "tile" + tile.modelData
                        anchors.fill: parent
                        anchors.margins: Theme.exerciseGap / 4
                        skin: root.view.stiller[tile.modelData] ?? "lblStyle"
                        text: root.view.elemanlar[tile.modelData] ?? ""
                        fontFamily: root.view.fontFamily
                        rightToLeft: root.view.rightToLeft
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            root.view.tileClicked(tile.modelData)
                            root.view.pressed()
                        }
                    }
                }
            }
        }
    }

    TileRow {
        id: hedef
        rowName: "hedef"
        tiles: root.view.hedef
        x: Theme.exerciseGap
        // Below the prompt in word mode; as tall as the source row, so that
        // every tile fits.
        y: root.view.wordMode ? root.height / 5 : Theme.exerciseGap
        width: root.width - 2 * Theme.exerciseGap
        height: root.rowHeight
    }

    TileRow {
        id: kaynak
        rowName: "kaynak"
        tiles: root.view.kaynak
        x: Theme.exerciseGap
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.exerciseGap
        width: root.width - 2 * Theme.exerciseGap
        height: root.rowHeight
    }

    // The picture: slides down from above the top edge, then up and away.
    Loader {
        id: imgview
        objectName: "imgview"
        width: root.width
        height: root.height / 2
        x: 0
        y: -height
        visible: root.view.picture !== MakeSentence.Removed
        Component.onCompleted: setSource(Qt.resolvedUrl("imageViewerUi.qml"),
                                         { "view": root.view.imgview })
        states: State {
            name: "in"
            when: root.view.picture === MakeSentence.Shown
            PropertyChanges { target: imgview; y: 0 }
        }
        transitions: [
            Transition {
                to: "in"
                NumberAnimation { property: "y"; duration: root.view.slideInMs; easing.type: Easing.OutCubic }
            },
            Transition {
                from: "in"
                NumberAnimation { property: "y"; duration: root.view.slideOutMs; easing.type: Easing.InCubic }
            }
        ]
        // Behind the picture the host still hears presses on it.
        MouseArea {
            anchors.fill: parent
            onClicked: root.view.pressed()
        }
    }
}
