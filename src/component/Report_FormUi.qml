import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tolvinar

// The error report form: what does not match on the card, a remark, send.
PopUpBase {
    id: root
    required property Report_Form view
    popUp: view

    // A long label wraps instead of losing its end.
    component MistakeBox: CheckBox {
        id: box
        Layout.fillWidth: true
        font.pixelSize: Theme.fontBody
        contentItem: Text {
            text: box.text
            font: box.font
            color: Theme.text
            wrapMode: Text.Wrap
            verticalAlignment: Text.AlignVCenter
            leftPadding: box.mirrored ? 0 : box.indicator.width + box.spacing
            rightPadding: box.mirrored ? box.indicator.width + box.spacing : 0
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            Label {
                objectName: "lblTitle"
                Layout.fillWidth: true
                text: Texts.alert("REPORT_TITLE")
                color: Theme.text
                font.pixelSize: Theme.fontLabel
                font.bold: true
                wrapMode: Text.Wrap
            }
            AbstractButton {
                objectName: "kapat"
                // A finger-sized target around the small picture.
                Layout.preferredWidth: Theme.touchTarget
                Layout.preferredHeight: Theme.touchTarget
                padding: (Theme.touchTarget - Theme.closeIconSize) / 2
                Accessible.name: Texts.button("CLOSE")
                onClicked: root.view.kapat_clickHandler()
                contentItem: Image {
                    source: Skins.asset("icons/close")
                    sourceSize.width: 64
                    sourceSize.height: 64
                    fillMode: Image.PreserveAspectFit
                }
            }
        }

        MistakeBox {
            objectName: "soundMistake"
            text: Texts.alert("REPORT_SOUND")
            checked: root.view.soundMistake
            onToggled: root.view.soundMistake = checked
        }
        MistakeBox {
            objectName: "imageMistake"
            text: Texts.alert("REPORT_IMAGE")
            checked: root.view.imageMistake
            onToggled: root.view.imageMistake = checked
        }
        MistakeBox {
            objectName: "wordMistake"
            text: Texts.alert("REPORT_WORD")
            checked: root.view.wordMistake
            onToggled: root.view.wordMistake = checked
        }

        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 48
            TextArea {
                objectName: "txtMessage"
                placeholderText: Texts.alert("REPORT_MESSAGE")
                wrapMode: TextEdit.Wrap
                text: root.view.txtMessage
                onTextChanged: {
                    // Typed or pasted past what the back-end takes: the end goes.
                    if (length > root.view.messageMaxLength) {
                        remove(root.view.messageMaxLength, length)
                        return
                    }
                    if (text !== root.view.txtMessage)
                        root.view.txtMessage = text
                    // The form never keeps half a character.
                    if (length > root.view.txtMessage.length)
                        remove(root.view.txtMessage.length, length)
                }
                background: Rectangle { color: Theme.background; radius: 6; border.color: Theme.accentLight }
            }
        }

        SkinButton {
            objectName: "btnSend"
            text: root.view.sendText
            enabled: !root.view.sending
            icon.source: Skins.asset("btnicon_send")
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredHeight: Theme.touchTarget
            Layout.minimumWidth: 120
            Layout.maximumWidth: parent.width
            onClicked: root.view.btnSend_clickHandler()
        }
    }
}
