import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tolvinar

// A message with one button.
PopUpBase {
    id: root
    required property OkDialog view
    popUp: view

    ColumnLayout {
        anchors.fill: parent
        spacing: 12
        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 12
            Image {
                objectName: "alertType"
                source: Skins.asset(root.view.picture)
                Layout.preferredWidth: 64; Layout.preferredHeight: 64
                fillMode: Image.PreserveAspectFit
            }
            Label {
                objectName: "alertMessageText"
                text: root.view.message
                wrapMode: Text.Wrap
                color: Theme.text
                font.pixelSize: Theme.fontLabel
                Layout.fillWidth: true
            }
        }
        SkinButton {
            objectName: "yes"
            text: root.view._ok
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: Theme.touchTarget
            Layout.minimumWidth: 120
            Layout.maximumWidth: parent.width
            onClicked: root.view.yes_clickHandler()
        }
    }
}
