import QtQuick
import QtQuick.Controls
import Tolvinar

PanelCard {
    id: panel
    required property CreateUserForm view
    objectName: "CreateUserForm"

    Column {
        anchors.centerIn: parent
        width: parent.width - 32
        spacing: 8

        Text {
            objectName: "lblTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: panel.view.alertText("CREATE_USER_TITLE")
            font.pixelSize: Theme.fontLabel
            font.bold: true
            color: Theme.text
        }
        // The prompt of a refused input that has text, where the input cannot show it.
        Text {
            objectName: "lblRefused"
            readonly property string refusedText: panel.view.promptError === "userName" && panel.view.txtUserName !== ""
                                                  ? panel.view.userNamePrompt : ""
            visible: refusedText !== ""
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: refusedText
            font.pixelSize: Theme.fontSmall
            color: Theme.danger
        }
        PanelField {
            objectName: "txtEmail"
            maximumLength: panel.view.emailMaxLength
            placeholderText: panel.view.emailPrompt
            refused: panel.view.promptError === "email"
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
            text: panel.view.txtEmail
            onTextEdited: panel.view.txtEmail = text
        }
        PanelField {
            objectName: "txtUserName"
            maximumLength: panel.view.userNameMaxLength
            placeholderText: panel.view.userNamePrompt
            refused: panel.view.promptError === "userName"
            text: panel.view.txtUserName
            onTextEdited: panel.view.txtUserName = text
        }
        PanelField {
            objectName: "txtPassword"
            maximumLength: panel.view.passwordMaxLength
            placeholderText: panel.view.passwordPrompt
            refused: panel.view.promptError === "password"
            echoMode: TextInput.Password
            text: panel.view.txtPassword
            onTextEdited: panel.view.txtPassword = text
        }
        Row {
            width: parent.width
            spacing: 8
            PanelButton {
                objectName: "btnCancel"
                width: (parent.width - parent.spacing) * 0.4
                primary: false
                text: panel.view.buttonText("CANCEL")
                onClicked: panel.view.btnCancel_clickHandler()
            }
            PanelButton {
                objectName: "btnCreateNewUser"
                width: (parent.width - parent.spacing) * 0.6
                text: panel.view.buttonText("CREATE_ACCOUNT")
                onClicked: panel.view.btnCreateNewUser_clickHandler()
            }
        }
    }
}
