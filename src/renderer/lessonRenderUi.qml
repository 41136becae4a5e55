import QtQuick
import Tolvinar

// One row of the level list. Its texts and pictures come from the renderer
// for the level the row shows, so a reused row never keeps an old level's.
// Plain items only: a screen of these is made at every push of the list.
Rectangle {
    id: row
    required property int index
    required property string label
    required property string iconPath
    required property string mesaj
    required property string decorator
    required property int iconSize
    readonly property RowList list: ListView.view as RowList
    objectName: "level" + (index + 1)
    width: ListView.view ? ListView.view.width : 0
    height: Math.max(iconSize, Theme.touchTarget) + 20
    color: tap.pressed ? Theme.pressed : (ListView.isCurrentItem ? Theme.accentLight : Theme.surface)

    Image {
        id: icon
        objectName: "icon"
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: row.iconSize
        height: row.iconSize
        source: "qrc:/" + row.iconPath
        sourceSize.width: row.iconSize
        sourceSize.height: row.iconSize
    }

    Text {
        objectName: "label"
        anchors.left: icon.right
        anchors.leftMargin: 12
        anchors.right: cup.left
        anchors.rightMargin: 8
        anchors.bottom: row.mesaj.length > 0 ? parent.verticalCenter : undefined
        anchors.verticalCenter: row.mesaj.length > 0 ? undefined : parent.verticalCenter
        text: row.label
        color: Theme.text
        font.pixelSize: Theme.fontLabel
        font.bold: true
        elide: Text.ElideRight
    }
    Text {
        objectName: "mesaj"
        anchors.left: icon.right
        anchors.leftMargin: 12
        anchors.right: cup.left
        anchors.rightMargin: 8
        anchors.top: parent.verticalCenter
        anchors.topMargin: 2
        visible: row.mesaj.length > 0
        text: row.mesaj
        color: Theme.mutedText
        font.pixelSize: Theme.fontSecondary
        elide: Text.ElideRight
    }

    Image {
        id: cup
        objectName: "decorator"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        source: "qrc:/" + row.decorator
        sourceSize.width: 40
        sourceSize.height: 40
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.divider
    }

    TapHandler {
        id: tap
        onTapped: if (row.list) row.list.rowTapped(row.index)
    }
}
