import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tolvinar

// The level is complete: a cup, the message and the way to the level list.
PopUpBase {
    id: root
    required property NextLevel view
    popUp: view
    padding: 20
    radius: 16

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
            font.pixelSize: Theme.fontHeadline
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
