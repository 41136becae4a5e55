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

    // The answer row hedef (top; below the prompt in word mode) and the
    // source row kaynak (bottom), "wordPuzzle", tiles four to a line.
    Repeater {
        model: ["hedef", "kaynak"]
        Rectangle {
            id: rowBox
            required property string modelData
            required property int index
            readonly property bool isAnswer: index === 0
            objectName: modelData
            y: isAnswer ? (root.view.wordMode ? root.height / 5 : Theme.exerciseGap)
                        : root.height - root.rowHeight - Theme.exerciseGap
            width: root.width
            height: root.rowHeight
            radius: Theme.tileRadius
            color: TextStyles.look("wordPuzzle").fill
            border.color: TextStyles.look("wordPuzzle").border
            Grid {
                anchors.fill: parent
                anchors.topMargin: Theme.exerciseGap / 2
                // Room for the marks that stick out of the outer tiles'
                // corners, inside the component's clip.
                anchors.leftMargin: Theme.badgeSize / 4
                anchors.rightMargin: Theme.badgeSize / 4
                columns: 4
                columnSpacing: (width - 4 * root.tileWidth) / 3
                rowSpacing: Theme.exerciseGap / 2
                layoutDirection: root.view.rightToLeft ? Qt.RightToLeft : Qt.LeftToRight
                Repeater {
                    model: rowBox.isAnswer ? root.view.hedef : root.view.kaynak
                    Item {
                        id: tile
                        required property int modelData
                        width: root.tileWidth
                        height: root.tileHeight
                        SkinLabel {
                            objectName: "tile" + tile.modelData
                            // By bindings, not anchors: its text is laid out once.
                            x: Theme.exerciseGap / 4
                            y: Theme.exerciseGap / 4
                            width: tile.width - Theme.exerciseGap / 2
                            height: tile.height - Theme.exerciseGap / 2
                            skin: root.view.stiller[tile.modelData] ?? "lblStyle"
                            text: root.view.elemanlar[tile.modelData] ?? ""
                            fontFamily: root.view.fontFamily
                            rightToLeft: root.view.rightToLeft
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                // The tap moves this tile to the other row,
                                // which takes this delegate away: keep what
                                // is needed.
                                const exercise = root.view
                                exercise.tileClicked(tile.modelData)
                                exercise.pressed()
                            }
                        }
                    }
                }
            }
        }
    }

    // The picture: placed just above the top edge, it slides down once the
    // component has its size and has begun, then up by its own height and
    // away.
    Loader {
        id: imgview
        objectName: "imgview"
        property bool slidIn: false
        width: root.width
        height: root.height / 2
        x: 0
        y: -height
        visible: root.view.picture !== MakeSentence.Removed
        function slideInOnce() {
            if (slidIn || height <= 0 || root.view.held
                    || root.view.picture !== MakeSentence.Shown)
                return
            slidIn = true
            slideIn.from = -height
            slideIn.start()
        }
        Component.onCompleted: {
            setSource(Qt.resolvedUrl("imageViewerUi.qml"), { "view": root.view.imgview })
            slideInOnce()
        }
        onHeightChanged: slideInOnce()
        NumberAnimation {
            id: slideIn
            objectName: "slideIn"
            target: imgview
            property: "y"
            to: 0
            duration: root.view.slideInMs
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            id: slideAway
            target: imgview
            property: "y"
            duration: root.view.slideOutMs
            easing.type: Easing.InCubic
        }
        Connections {
            target: root.view
            function onHeldChanged() { imgview.slideInOnce() }
            function onPictureChanged() {
                if (root.view.picture !== MakeSentence.SlidingOut)
                    return
                imgview.slidIn = true
                slideIn.stop()
                slideAway.to = imgview.y - imgview.height
                slideAway.start()
            }
        }
        // Behind the picture the host still hears presses on it.
        MouseArea {
            anchors.fill: parent
            onClicked: root.view.pressed()
        }
    }
}
