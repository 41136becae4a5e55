import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tolvinar

// The error report form: what does not match on the card, a remark, send.
PopUpBase {
    id: root
    required property Report_Form view
    popUp: view

    ColumnLayout {
        anchors.fill: parent
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            Label {
                objectName: "lblTitle"
                Layout.fillWidth: true
                text: root.view.lblTitle
                color: Theme.text
                font.pixelSize: Theme.fontLabel
                font.bold: true
                wrapMode: Text.Wrap
            }
            AbstractButton {
                objectName: "kapat"
                Layout.preferredWidth: 36
                Layout.preferredHeight: 36
                Accessible.name: root.view.closeText
                onClicked: root.view.kapat_clickHandler()
                contentItem: Image {
                    source: Skins.asset("icons/close")
                    sourceSize.width: 64
                    sourceSize.height: 64
                    fillMode: Image.PreserveAspectFit
                }
            }
        }

        CheckBox {
            objectName: "soundMistake"
            Layout.fillWidth: true
            text: root.view.soundText
            checked: root.view.soundMistake
            font.pixelSize: Theme.fontBody
            onToggled: root.view.soundMistake = checked
        }
        CheckBox {
            objectName: "imageMistake"
            Layout.fillWidth: true
            text: root.view.imageText
            checked: root.view.imageMistake
            font.pixelSize: Theme.fontBody
            onToggled: root.view.imageMistake = checked
        }
        CheckBox {
            objectName: "wordMistake"
            Layout.fillWidth: true
            text: root.view.wordText
            checked: root.view.wordMistake
            font.pixelSize: Theme.fontBody
            onToggled: root.view.wordMistake = checked
        }

        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 48
            TextArea {
                objectName: "txtMessage"
                placeholderText: root.view.messageHint
                wrapMode: TextEdit.Wrap
                text: root.view.txtMessage
                onTextChanged: if (text !== root.view.txtMessage) root.view.txtMessage = text
                background: Rectangle { color: Theme.background; radius: 6; border.color: Theme.accentLight }
            }
        }

        SkinButton {
            objectName: "btnSend"
            text: root.view.sendText
            icon.source: Skins.asset("btnicon_send")
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: Theme.touchTarget
            Layout.minimumWidth: 120
            Layout.maximumWidth: parent.width
            onClicked: root.view.btnSend_clickHandler()
        }
    }
}
