import QtQuick
import Tolvinar

// One row of the level list, without the title's line that lessonRenderUi
// adds on devices that show titles. Its texts and pictures come from the
// renderer for the level the row shows, so a reused row never keeps an old
// level's. Plain items only, placed by position rather than anchors where
// both give whole pixels: a screen of these is made at every push of the list.
Rectangle {
    id: row
    required property int index
    required property string label
    required property string iconPath
    property string mesaj // the title: required where it shows
    required property string decorator
    required property int iconSize
    property bool pressed: false // set by the list
    property alias labelText: labelText
    objectName: "level" + (index + 1)
    width: ListView.view ? ListView.view.width : 0
    height: Math.max(iconSize, Theme.touchTarget) + 20
    color: row.pressed ? Theme.pressed : (ListView.isCurrentItem ? Theme.accentLight : Theme.surface)

    Image {
        id: icon
        objectName: "icon"
        x: 12
        y: (row.height - row.iconSize) / 2
        source: "qrc:/" + row.iconPath
        sourceSize.width: row.iconSize
        sourceSize.height: row.iconSize
    }

    Text {
        id: labelText
        objectName: "label"
        x: icon.x + row.iconSize + 12
        width: cup.x - 8 - x
        anchors.bottom: row.mesaj.length > 0 ? parent.verticalCenter : undefined
        anchors.verticalCenter: row.mesaj.length > 0 ? undefined : parent.verticalCenter
        text: row.label
        color: Theme.text
        font.pixelSize: Theme.fontLabel
        font.bold: true
        elide: Text.ElideRight
    }

    Image {
        id: cup
        objectName: "decorator"
        x: row.width - 12 - width
        y: (row.height - height) / 2
        width: 40
        height: 40
        source: "qrc:/" + row.decorator
        sourceSize.width: 40
        sourceSize.height: 40
    }

    Rectangle {
        y: row.height - 1
        width: row.width
        height: 1
        color: Theme.divider
    }
}
