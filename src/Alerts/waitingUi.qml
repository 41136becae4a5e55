import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tolvinar

// A message with a busy indicator; a touch outside cancels it.
Popup {
    id: root
    required property var view
    x: view.x; y: view.y; width: view.width; height: view.height
    modal: true
    closePolicy: Popup.NoAutoClose
    padding: 16
    Overlay.modal: Rectangle { color: "#33000000" }
    onClosed: view.leftScreen()
    background: Rectangle { color: Theme.surface; radius: 12; border.color: Theme.accentLight }

    Connections {
        target: root.Overlay.overlay
        function onPressed() { root.view.outsideTouched() }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 12
        Image {
            objectName: "alertType"
            source: view.picture ? "qrc:/" + view.picture.replace(/^(\.\.\/)+/, "") : ""
            Layout.preferredWidth: 56; Layout.preferredHeight: 56
            fillMode: Image.PreserveAspectFit
        }
        Label {
            objectName: "alertMessageText"
            text: view.message
            wrapMode: Text.Wrap
            color: Theme.text
            font.pixelSize: 18
            Layout.fillWidth: true
        }
        BusyIndicator {
            objectName: "busy"
            running: root.visible
            Layout.preferredWidth: Theme.touchTarget; Layout.preferredHeight: Theme.touchTarget
        }
    }
}
