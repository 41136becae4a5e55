import QtQuick
import Tolvinar

// One row of the level list, without the title's line that lessonRenderUi
// adds on devices that show titles. The row's face (colour, icon, decorator,
// divider) is drawn by LevelRowItem from the level it is given; only the
// label is an item of its own. The list tells the pressed row it is pressed.
LevelRowItem {
    id: row
    required index
    required level
    required iconSize
    property alias labelText: labelText
    width: ListView.view ? ListView.view.width : 0
    color: row.pressed ? Theme.pressed : (ListView.isCurrentItem ? Theme.accentLight : Theme.surface)

    Text {
        id: labelText
        objectName: "label"
        // After the icon and before the decorator, as LevelRowItem places them.
        x: row.iconSize + 24
        width: row.width - 60 - x
        anchors.bottom: row.mesaj.length > 0 ? parent.verticalCenter : undefined
        anchors.verticalCenter: row.mesaj.length > 0 ? undefined : parent.verticalCenter
        text: row.label
        color: Theme.text
        font.pixelSize: Theme.fontLabel
        font.bold: true
        elide: Text.ElideRight
    }
}
