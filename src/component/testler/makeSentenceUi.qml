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
        rowHeight / Math.max(2, Math.ceil(view.elemanlar.length / 4)) - Theme.exerciseGap / 2)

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

    WordPuzzleRow {
        id: hedef
        rowName: "hedef"
        exercise: root.view
        tileWidth: root.tileWidth
        tileHeight: root.tileHeight
        tiles: root.view.hedef
        x: Theme.exerciseGap
        // Below the prompt in word mode; as tall as the source row, so that
        // every tile fits.
        y: root.view.wordMode ? root.height / 5 : Theme.exerciseGap
        width: root.width - 2 * Theme.exerciseGap
        height: root.rowHeight
    }

    WordPuzzleRow {
        id: kaynak
        rowName: "kaynak"
        exercise: root.view
        tileWidth: root.tileWidth
        tileHeight: root.tileHeight
        tiles: root.view.kaynak
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Theme.exerciseGap
        width: root.width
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
