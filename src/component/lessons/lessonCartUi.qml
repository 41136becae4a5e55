import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tolvinar

// The level card: what the level is, its download state, and the three
// buttons. Every control's state comes from the C++ card.
PopUpBase {
    id: root
    required property LessonCart view
    popUp: view
    padding: 20
    radius: 16

    // Download and Update: an enabled one is outlined in the accent colour,
    // so it never reads as off beside the filled Start; a disabled one is flat.
    component CardButton: Button {
        id: cardButton
        Layout.fillWidth: true
        Layout.preferredHeight: Theme.touchTarget + 8
        font.pixelSize: Theme.fontLabel
        font.bold: enabled
        background: Rectangle {
            radius: 6
            color: !cardButton.enabled ? "#EEF0F4" : (cardButton.down ? Theme.accentLight : "white")
            border.width: cardButton.enabled ? 2 : 0
            border.color: Theme.accent
        }
        contentItem: Text {
            text: cardButton.text
            font: cardButton.font
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            color: cardButton.enabled ? Theme.accent : "#A3A9B5"
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 14

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Text {
                objectName: "lblTitle"
                Layout.fillWidth: true
                text: root.view.lblTitle
                color: Theme.accent
                font.pixelSize: Theme.fontDisplay
                font.bold: true
                elide: Text.ElideRight
            }
            AbstractButton {
                id: kapat
                objectName: "kapat"
                Layout.preferredWidth: Theme.touchTarget
                Layout.preferredHeight: Theme.touchTarget
                Accessible.name: Texts.button("CLOSE")
                onClicked: root.view.kapat_clickHandler()
                background: Rectangle {
                    radius: width / 2
                    color: kapat.down ? Theme.accentLight : Theme.pressed
                }
                contentItem: Text {
                    text: "\u2715"
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: Theme.text
                    font.pixelSize: Theme.fontHeading
                }
            }
        }

        Text {
            objectName: "lblLang"
            Layout.fillWidth: true
            text: root.view.lblLang
            color: Theme.text
            font.pixelSize: Theme.fontHeading
            elide: Text.ElideRight
        }
        Text {
            objectName: "txtLesson"
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.view.txtLesson
            color: Theme.mutedText
            font.pixelSize: Theme.fontMenu
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "txtLevel"
            Layout.fillWidth: true
            text: root.view.txtLevel
            color: Theme.text
            font.pixelSize: Theme.fontMenu
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "txtSize"
            Layout.fillWidth: true
            text: root.view.txtSize
            color: Theme.mutedText
            font.pixelSize: Theme.fontSecondary
            wrapMode: Text.Wrap
        }

        Item { Layout.fillHeight: true }

        Text {
            objectName: "txtMessage"
            Layout.fillWidth: true
            visible: text.length > 0
            text: root.view.txtMessage
            color: Theme.danger
            font.pixelSize: Theme.fontMenu
            wrapMode: Text.Wrap
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            visible: root.view.rngLoadVisible
            ProgressBar {
                id: rngLoad
                objectName: "rngLoad"
                Layout.fillWidth: true
                from: 0
                to: 100
                value: root.view.rngLoad.value
                background: Rectangle { implicitHeight: 10; radius: 5; color: Theme.divider }
                contentItem: Item {
                    implicitHeight: 10
                    Rectangle {
                        width: rngLoad.visualPosition * parent.width
                        height: parent.height
                        radius: 5
                        color: Theme.accent
                    }
                }
            }
            Text {
                objectName: "txtDownload"
                Layout.fillWidth: true
                Layout.minimumHeight: 22
                text: root.view.txtDownload.text
                color: Theme.mutedText
                font.pixelSize: Theme.fontSecondary
                elide: Text.ElideRight
            }
        }

        CardButton {
            objectName: "btnLoad"
            visible: root.view.btnLoadVisible
            enabled: root.view.btnLoadEnabled
            text: Texts.button("DOWNLOAD")
            onClicked: root.view.btnLoad_clickHandler()
        }
        CardButton {
            objectName: "btnUpdate"
            visible: root.view.btnUpdateVisible
            enabled: root.view.btnUpdateEnabled
            text: Texts.button("UPDATE")
            onClicked: root.view.btnUpdate_clickHandler()
        }
        CardButton {
            id: btnStart
            objectName: "btnStart"
            enabled: root.view.btnStartEnabled
            text: Texts.button("START")
            onClicked: root.view.btnStart_clickHandler()
            background: Rectangle {
                radius: 6
                color: !btnStart.enabled ? "#DDE2EA" : (btnStart.down ? Qt.darker(Theme.accent, 1.2) : Theme.accent)
            }
            contentItem: Text {
                text: btnStart.text
                font: btnStart.font
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                color: btnStart.enabled ? "white" : Theme.mutedText
            }
        }
    }
}
