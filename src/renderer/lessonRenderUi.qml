import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tolvinar

// One row of the level list. Its texts and pictures come from the renderer
// for the level the row shows, so a reused row never keeps an old level's.
ItemDelegate {
    id: row
    required property int index
    required property string label
    required property string iconPath
    required property string mesaj
    required property string decorator
    required property int iconSize
    objectName: "level" + (index + 1)
    width: ListView.view ? ListView.view.width : 0
    height: Math.max(row.iconSize, Theme.touchTarget) + 20
    highlighted: ListView.isCurrentItem
    padding: 0
    leftPadding: 12
    rightPadding: 12

    background: Rectangle {
        color: row.highlighted ? Theme.accentLight : (row.down ? "#EEF1F6" : Theme.surface)
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: "#E3E6EE"
        }
    }

    contentItem: RowLayout {
        spacing: 12

        Item {
            Layout.preferredWidth: row.iconSize
            Layout.preferredHeight: row.iconSize
            Image {
                id: iconImage
                objectName: "icon"
                anchors.fill: parent
                source: "qrc:/" + row.iconPath
                sourceSize.width: row.iconSize
                sourceSize.height: row.iconSize
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
            // Drawn while the picture is missing or loading.
            Text {
                anchors.centerIn: parent
                visible: iconImage.status !== Image.Ready
                text: row.iconPath.indexOf("unlocked") >= 0 ? "\u{1F513}" : "\u{1F512}"
                font.pixelSize: row.iconSize * 0.55
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                objectName: "label"
                Layout.fillWidth: true
                text: row.label
                color: Theme.text
                font.pixelSize: 18
                font.bold: true
                elide: Text.ElideRight
            }
            Text {
                objectName: "mesaj"
                Layout.fillWidth: true
                visible: text.length > 0
                text: row.mesaj
                color: Theme.mutedText
                font.pixelSize: 15
                elide: Text.ElideRight
            }
        }

        Item {
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            Image {
                id: decoratorImage
                objectName: "decorator"
                anchors.fill: parent
                source: "qrc:/" + row.decorator
                sourceSize.width: 40
                sourceSize.height: 40
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
            Text {
                anchors.centerIn: parent
                visible: decoratorImage.status !== Image.Ready
                text: "\u{1F3C6}"
                opacity: row.decorator.indexOf("nocup") >= 0 ? 0.18 : 1
                font.pixelSize: 26
            }
        }
    }

    onClicked: ListView.view.rowTapped(index)
}
