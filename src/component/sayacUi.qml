import QtQuick
import Tolvinar

// The time bar of the game: full at the start, empty at the last tick.
Item {
    id: root
    required property Sayac view
    objectName: "sayac"
    anchors.fill: parent
    onWidthChanged: root.view.width = width
    Component.onCompleted: root.view.width = width

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.shadow
    }
    Rectangle {
        objectName: "prgbar"
        width: root.view.prgbar
        height: parent.height
        radius: height / 2
        color: root.view.remaining <= 10 ? Theme.timeBarLow : Theme.timeBar
        Behavior on width { NumberAnimation { duration: 300 } }
    }
}
