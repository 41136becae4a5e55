import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tolvinar

// A question with a yes and a no button.
PopUpBase {
    id: root
    required property YesnoDialog view
    popUp: view

    ColumnLayout {
        anchors.fill: parent
        spacing: 12
        Image {
            objectName: "alertType"
            source: Skins.asset(root.view.picture)
            visible: source != ""
            Layout.preferredWidth: 72; Layout.preferredHeight: 72
            Layout.alignment: Qt.AlignHCenter
            fillMode: Image.PreserveAspectFit
        }
        Label {
            objectName: "alertMessageText"
            text: root.view.message
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: Theme.text
            font.pixelSize: Theme.fontLabel
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        RowLayout {
            objectName: "butonlar"
            Layout.fillWidth: true
            spacing: 12
            SkinButton {
                objectName: "yes"
                text: root.view.yesText
                visible: root.view.yesShown
                Layout.preferredHeight: Theme.touchTarget
                Layout.fillWidth: true
                Layout.preferredWidth: 1 // the two share the row
                onClicked: root.view.yes_clickHandler()
            }
            SkinButton {
                objectName: "no"
                text: root.view.noText
                visible: root.view.noShown
                Layout.preferredHeight: Theme.touchTarget
                Layout.fillWidth: true
                Layout.preferredWidth: 1 // the two share the row
                onClicked: root.view.no_clickHandler()
            }
        }
    }
}
