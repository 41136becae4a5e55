import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tolvinar

// Over the whole stage while the Facebook sign-in runs in the browser.
PopUpBase {
    id: root
    required property FaceBookBrowserPanel view
    popUp: view
    radius: 0
    borderWidth: 0
    background: Rectangle { color: Theme.background }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width, Theme.browserPanelWidth)
        spacing: 20

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Theme.browserBadgeSize
            Layout.preferredHeight: Theme.browserBadgeSize
            radius: width / 2
            color: Theme.facebook
            Label {
                anchors.centerIn: parent
                text: "f"
                color: Theme.surface
                font.pixelSize: Theme.browserBadgeSize * 0.6
                font.bold: true
            }
        }
        Label {
            objectName: "lblTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: Texts.alert("FACEBOOK_BROWSER_TITLE")
            color: Theme.text
            font.pixelSize: Theme.fontHeadline
            font.bold: true
        }
        Label {
            objectName: "lblMessage"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: Texts.alert("FACEBOOK_BROWSER_MESSAGE")
            color: Theme.mutedText
            font.pixelSize: Theme.fontBody
        }
        BusyIndicator {
            Layout.alignment: Qt.AlignHCenter
            running: root.visible
        }
        SkinButton {
            objectName: "btnCancel"
            text: Texts.button("CANCEL")
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: Theme.touchTarget
            Layout.minimumWidth: 160
            onClicked: root.view.btnCancel_clickHandler()
        }
    }
}
