import QtQuick
import Tolvinar

// A plain screen under the pop-ups, with enough on it to see the dimming.
Rectangle {
    id: page
    required property var view
    objectName: "owner"
    opacity: view.opacity
    color: Theme.background

    SkinBar {
        id: top
        width: parent.width
        skin: "header"
        Text {
            anchors.centerIn: parent
            text: "Konular"
            color: "white"
            font.pixelSize: 22
            font.bold: true
        }
    }
    Column {
        anchors.top: top.bottom
        anchors.topMargin: 16
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 12
        Repeater {
            model: 8
            Rectangle {
                width: 360; height: 56; radius: 8
                color: Theme.surface
                border.color: Theme.accentLight
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    x: 16
                    text: "Level " + (index + 1)
                    font.pixelSize: 18
                    color: Theme.text
                }
            }
        }
    }
}
