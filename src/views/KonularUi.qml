import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tolvinar

// The level list: a header naming the learning language, the rows, and a
// footer with the view menu.
Rectangle {
    id: page
    required property Konular view
    objectName: "Konular"
    opacity: view.opacity
    color: Theme.background

    // The rows arrive when the view's creation completes; the active
    // level's row is then brought into sight.
    Connections {
        target: page.view
        function onFilled() {
            if (list.currentIndex >= 0)
                list.positionViewAtIndex(list.currentIndex, ListView.Center)
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            objectName: "header"
            Layout.fillWidth: true
            Layout.preferredHeight: 60
            color: Theme.accent
            Text {
                objectName: "lbllang"
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                verticalAlignment: Text.AlignVCenter
                text: page.view.lbllang
                color: "white"
                font.pixelSize: Theme.fontTitle
                font.bold: true
                elide: Text.ElideRight
            }
        }

        RowList {
            id: list
            objectName: "sdcKonular"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: page.view.sdcKonular
            currentIndex: page.view.selectedIndex
            highlightFollowsCurrentItem: false
            reuseItems: true
            boundsBehavior: Flickable.StopAtBounds
            // Rows come from the renderer's own file.
            delegate: Qt.createComponent(Qt.resolvedUrl("../renderer/lessonRenderUi.qml"))
            ScrollBar.vertical: ScrollBar {}
            onRowTapped: (index) => page.view.sdcKonular_clickHandler(index)

        }

        Rectangle {
            objectName: "footer"
            Layout.fillWidth: true
            Layout.preferredHeight: 60
            color: Theme.surface
            Rectangle { width: parent.width; height: 1; color: Theme.divider }

            AbstractButton {
                id: btnMenu
                objectName: "btnMenu"
                anchors.right: parent.right
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.touchTarget + 4
                height: Theme.touchTarget + 4
                Accessible.name: page.view.menuText
                onClicked: page.view.openViewMenu()
                contentItem: Column {
                    anchors.centerIn: parent
                    spacing: 5
                    Repeater {
                        model: 3
                        Rectangle { width: 24; height: 3; radius: 1.5; color: Theme.accent }
                    }
                }
                background: Rectangle {
                    radius: width / 2
                    color: btnMenu.down ? Theme.accentLight : "transparent"
                }
            }
        }
    }
}
