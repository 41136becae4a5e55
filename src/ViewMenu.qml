pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tolvinar

// The view menu: the active view's entries, from the bottom edge.
Item {
    id: root
    property View view: null

    Rectangle {
        anchors.fill: parent
        color: "#66000000"
        MouseArea {
            anchors.fill: parent
            onClicked: root.view.closeViewMenu()
        }
    }

    Rectangle {
        objectName: "viewMenu"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: entries.height + 16
        color: Theme.surface
        radius: 12

        Column {
            id: entries
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.topMargin: 8
            Repeater {
                model: root.view ? root.view.menuLabels : []
                delegate: ItemDelegate {
                    required property int index
                    required property string modelData
                    objectName: "menuEntry" + index
                    width: entries.width
                    height: Math.max(implicitHeight, Theme.touchTarget + 8)
                    text: modelData
                    font.pixelSize: Theme.fontMenu
                    onClicked: root.view.chooseMenuEntry(index)
                }
            }
        }
    }
}
