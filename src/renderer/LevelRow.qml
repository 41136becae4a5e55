import QtQuick
import Tolvinar

// One row of the level list, without the title's line that lessonRenderUi
// adds on devices that show titles. LevelRowItem draws the row's face
// (colour, icon, decorator, divider) from the level it is given, and gives
// the label its text and place. The list tells the pressed row it is pressed.
LevelRowItem {
    required row
    width: ListView.view ? ListView.view.width : 0
    color: pressed ? Theme.pressed : (ListView.isCurrentItem ? Theme.accentLight : Theme.surface)

    // Set once per row, not bound: the theme's text colour and label size.
    Text {
        objectName: "label"
        color: "#1D2330"
        font.pixelSize: 18
        font.bold: true
        elide: Text.ElideRight
    }
}
