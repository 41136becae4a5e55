import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tolvinar

// A message with a busy indicator; a touch outside cancels it.
PopUpBase {
    id: root
    required property Waiting view
    popUp: view
    // The one pop-up that a touch outside ends: Qt tells that touch from one
    // inside, as soon as it goes down, by closing the popup while its object
    // is still open. Not the second tap of the tap that opened it, though.
    closePolicy: root.view && root.view.touchesHeld ? Popup.NoAutoClose : Popup.CloseOnPressOutside

    RowLayout {
        anchors.fill: parent
        spacing: 12
        Image {
            objectName: "alertType"
            source: Skins.asset(root.view.picture)
            Layout.preferredWidth: 56; Layout.preferredHeight: 56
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
        BusyIndicator {
            objectName: "busy"
            running: root.visible
            Layout.preferredWidth: Theme.touchTarget; Layout.preferredHeight: Theme.touchTarget
        }
    }
}
