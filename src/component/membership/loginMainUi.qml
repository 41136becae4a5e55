import QtQuick
import Tolvinar

PanelCard {
    id: panel
    required property LoginMain view
    objectName: "loginMain"

    Column {
        anchors.centerIn: parent
        width: parent.width - 32
        spacing: 16

        Text {
            objectName: "lblTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: panel.view.alertText("LOGIN_MAIN_TITLE")
            font.pixelSize: Theme.fontLabel
            font.bold: true
            color: Theme.text
        }
        PanelButton {
            objectName: "btnSignInWithFacebook"
            text: panel.view.buttonText("SIGN_IN_FACEBOOK")
            tone: Theme.facebook
            onClicked: panel.view.btnSignInWithFacebook_clickHandler()
        }
        PanelButton {
            objectName: "btnSignInWithManuel"
            text: panel.view.buttonText("SIGN_IN_EMAIL")
            onClicked: panel.view.btnSignInWithManuel_clickHandler()
        }
    }
}
