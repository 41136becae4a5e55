import QtQuick
import Tolvinar

// One row of the result list: the word's picture, its written form, its
// success rate and a medal at full mark. Everything comes from the renderer
// for the word the row shows now.
Rectangle {
    id: row
    required property int index
    required property string label
    required property string iconPath
    required property string mesaj
    required property string decorator
    required property int iconSize
    property bool pressed: false // set by the list
    objectName: "word" + (index + 1)
    width: ListView.view ? ListView.view.width : 0
    height: iconSize + 16
    color: row.pressed ? Theme.pressed : (ListView.isCurrentItem ? Theme.accentLight : Theme.surface)

    // Drawn at 128 by 128, at that size.
    Image {
        id: icon
        objectName: "icon"
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: row.height - 16
        height: width
        source: row.iconPath
        sourceSize.width: row.iconSize
        sourceSize.height: row.iconSize
        fillMode: Image.PreserveAspectFit
        asynchronous: true
    }

    Text {
        objectName: "mesaj"
        anchors.left: icon.right
        anchors.leftMargin: 12
        anchors.right: medal.left
        anchors.rightMargin: 8
        anchors.bottom: parent.verticalCenter
        text: row.mesaj
        // Next to the picture in every script, right-to-left words too.
        horizontalAlignment: Text.AlignLeft
        color: Theme.text
        font.pixelSize: Theme.fontHeading
        font.bold: true
        elide: Text.ElideRight
    }
    Text {
        objectName: "label"
        anchors.left: icon.right
        anchors.leftMargin: 12
        anchors.right: medal.left
        anchors.rightMargin: 8
        anchors.top: parent.verticalCenter
        anchors.topMargin: 4
        text: row.label
        color: Theme.mutedText
        font.pixelSize: Theme.fontSecondary
        elide: Text.ElideRight
    }

    Image {
        id: medal
        objectName: "decorator"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: Theme.medalSize
        height: Theme.medalSize
        source: "qrc:/" + row.decorator
        sourceSize.width: Theme.medalSize
        sourceSize.height: Theme.medalSize
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.divider
    }
}
