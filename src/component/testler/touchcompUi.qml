pragma ComponentBehavior: Bound
import QtQuick
import Tolvinar

// Two rows of two picture tiles. A press anywhere inside reaches the host
// (view.pressed) after the tile's own handling.
Item {
    id: root
    required property Touchcomp view
    anchors.fill: parent

    // Presses beside the pictures.
    MouseArea {
        objectName: "touchcompArea"
        anchors.fill: parent
        onClicked: root.view.pressed()
    }

    Column {
        anchors.fill: parent
        anchors.margins: Theme.exerciseGap
        spacing: Theme.exerciseGap
        Repeater {
            model: [root.view.ilksira, root.view.ikincisira]
            Row {
                id: row
                required property var modelData
                required property int index
                objectName: index === 0 ? "ilksira" : "ikincisira"
                spacing: Theme.exerciseGap
                height: (root.height - 3 * Theme.exerciseGap) / Math.round(root.view.siksayi / 2)
                Repeater {
                    model: row.modelData
                    Loader {
                        required property var modelData
                        required property int index
                        width: (root.width - 3 * Theme.exerciseGap) / 2
                        height: row.height
                        Component.onCompleted: setSource(Qt.resolvedUrl("touchmeUi.qml"), {
                            "view": modelData,
                            "comp": root.view,
                            "objectName": "tile" + (row.index * 2 + index)
                        })
                    }
                }
            }
        }
    }
}
