import QtQuick
import Tolvinar

// One row of the word builder ("wordPuzzle"): its tiles four to a line,
// right to left for Arabic and Hebrew. A tap on a tile goes to the
// exercise, then to its host.
Rectangle {
    id: rowBox
    property var tiles
    property string rowName
    required property MakeSentence exercise
    required property real tileWidth
    required property real tileHeight
    objectName: rowName
    radius: Theme.tileRadius
    color: TextStyles.look("wordPuzzle").fill
    border.color: TextStyles.look("wordPuzzle").border
    Grid {
        anchors.fill: parent
        anchors.topMargin: Theme.exerciseGap / 2
        columns: 4
        columnSpacing: (width - 4 * rowBox.tileWidth) / 3
        rowSpacing: Theme.exerciseGap / 2
        layoutDirection: rowBox.exercise.rightToLeft ? Qt.RightToLeft : Qt.LeftToRight
        Repeater {
            model: rowBox.tiles
            Item {
                id: tile
                required property int modelData
                width: rowBox.tileWidth
                height: rowBox.tileHeight
                SkinLabel {
                    objectName: "tile" + tile.modelData
                    anchors.fill: parent
                    anchors.margins: Theme.exerciseGap / 4
                    skin: rowBox.exercise.stiller[tile.modelData] ?? "lblStyle"
                    text: rowBox.exercise.elemanlar[tile.modelData] ?? ""
                    fontFamily: rowBox.exercise.fontFamily
                    rightToLeft: rowBox.exercise.rightToLeft
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        // The tap moves this tile to the other row, which
                        // takes this delegate away: keep what is needed.
                        const exercise = rowBox.exercise
                        exercise.tileClicked(tile.modelData)
                        exercise.pressed()
                    }
                }
            }
        }
    }
}
