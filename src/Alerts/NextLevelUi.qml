import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tolvinar

// The level is complete: a cup, the message and the way to the level list.
Popup {
    id: root
    required property NextLevel view
    x: view.x; y: view.y; width: view.width; height: view.height
    modal: true
    closePolicy: Popup.NoAutoClose
    padding: 20
    Overlay.modal: Rectangle { color: "#33000000" }
    onClosed: view.leftScreen()
    background: Rectangle { color: Theme.surface; radius: 16; border.color: Theme.accentLight }

    ColumnLayout {
        anchors.fill: parent
        spacing: 18
        Item { Layout.fillHeight: true }
        Image {
            objectName: "alertType"
            source: Skins.asset(root.view.picture)
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 160; Layout.preferredHeight: 160
            sourceSize: Qt.size(256, 256)
            fillMode: Image.PreserveAspectFit
        }
        Label {
            objectName: "alertMessageText"
            text: root.view.message
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: Theme.text
            font.pixelSize: 22
            font.bold: true
            Layout.fillWidth: true
        }
        Item { Layout.fillHeight: true }
        SkinButton {
            objectName: "gotolesson"
            text: root.view._ok
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: Theme.touchTarget
            Layout.minimumWidth: 160
            onClicked: root.view.gotolesson_clickHandler()
        }
    }
}
