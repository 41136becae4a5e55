import QtQuick
import QtQuick.Controls
import Tolvinar

PanelCard {
    id: panel
    required property SignInManuel view
    objectName: "SignInManuel"

    Column {
        anchors.centerIn: parent
        width: parent.width - 32
        spacing: 10

        Text {
            objectName: "lblTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: panel.view.alertText("SIGN_IN_TITLE")
            font.pixelSize: Theme.fontLabel
            font.bold: true
            color: Theme.text
        }
        PanelField {
            objectName: "txtEmail"
            maximumLength: panel.view.emailMaxLength
            placeholderText: panel.view.alertText("PROMPT_EMAIL")
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            text: panel.view.txtEmail
            onTextEdited: panel.view.txtEmail = text
        }
        PanelField {
            objectName: "txtPassword"
            maximumLength: panel.view.passwordMaxLength
            placeholderText: panel.view.alertText("PROMPT_PASSWORD")
            echoMode: TextInput.Password
            text: panel.view.txtPassword
            onTextEdited: panel.view.txtPassword = text
        }
        PanelButton {
            objectName: "btnSignIn"
            text: panel.view.buttonText("SIGN_IN")
            onClicked: panel.view.btnSignIn_clickHandler()
        }
        PanelButton {
            objectName: "btnCreateNewUser"
            primary: false
            text: panel.view.buttonText("NEW_ACCOUNT")
            onClicked: panel.view.btnCreateNewUser_clickHandler()
        }
    }
}
