import QtQuick
import Tolvinar

// The result screen's word list; fills the group it is shown in.
Item {
    id: root
    required property Results view
    objectName: "results"
    anchors.fill: parent

    RowList {
        id: list
        objectName: "container"
        anchors.fill: parent
        clip: true
        model: root.view.container
        currentIndex: root.view.selectedIndex
        highlightFollowsCurrentItem: false
        boundsBehavior: Flickable.StopAtBounds
        reuseItems: true
        // Rows come from the renderer's own file.
        delegate: Qt.createComponent(Qt.resolvedUrl("../renderer/resultRenderUi.qml"))
        onRowTapped: (index) => {
            root.view.container_changeHandler(index)
            root.view.pressed()
        }
    }
}
