import QtQuick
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
    // level's row is then brought into sight, once the list has its height:
    // the page is made before the stack sizes it, and centring in no height
    // would leave the row under the header.
    property bool centrePending: false
    function centreActiveRow() {
        page.centrePending = list.height <= 0
        if (!page.centrePending && list.currentIndex >= 0)
            list.positionViewAtIndex(list.currentIndex, ListView.Center)
    }
    Connections {
        target: page.view
        function onFilled() { page.centreActiveRow() }
    }

    // Header, rows and footer, top to bottom.
    Item {
        anchors.fill: parent

        Rectangle {
            id: header
            objectName: "header"
            anchors.top: parent.top
            width: parent.width
            height: 60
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
            anchors.top: header.bottom
            anchors.bottom: footer.top
            width: parent.width
            clip: true
            model: page.view.sdcKonular
            currentIndex: page.view.selectedIndex
            highlightFollowsCurrentItem: false
            reuseItems: true
            // Rows are made as they come into sight, none ahead: the list is complete
            // at its first frame, with no more made after it.
            cacheBuffer: 0
            boundsBehavior: Flickable.StopAtBounds
            // Rows come from the renderer's own file; the title's line only
            // where titles show.
            delegate: Qt.createComponent(Qt.resolvedUrl(page.view.titled
                                                         ? "../renderer/lessonRenderUi.qml"
                                                         : "../renderer/LevelRow.qml"))
            RowScrollBar { flickable: list }
            onRowTapped: (index) => page.view.sdcKonular_clickHandler(index)
            onHeightChanged: if (page.centrePending) page.centreActiveRow()
        }

        Rectangle {
            id: footer
            objectName: "footer"
            anchors.bottom: parent.bottom
            width: parent.width
            height: 60
            color: Theme.surface
            Rectangle { width: parent.width; height: 1; color: Theme.divider }

            PlainButton {
                id: btnMenu
                objectName: "btnMenu"
                anchors.right: parent.right
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.touchTarget + 4
                height: Theme.touchTarget + 4
                Accessible.name: Texts.button("MENU")
                onClicked: page.view.openViewMenu()
                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: btnMenu.down ? Theme.accentLight : "transparent"
                }
                // At the button's top left, where the lines have always been.
                Column {
                    spacing: 5
                    Repeater {
                        model: 3
                        Rectangle { width: 24; height: 3; radius: 1.5; color: Theme.accent }
                    }
                }
            }
        }
    }
}
