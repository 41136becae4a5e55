pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tolvinar

// The chat: a header with the home picture, the caption and the status;
// the transcript beside the names of everyone in the room; a footer with
// the message field and the send button. Everything other learners wrote
// is shown as plain text.
Rectangle {
    id: page
    required property ChatWithOthers view
    objectName: "chatWithOthers"
    opacity: view.opacity
    color: Theme.background
    focus: true

    // Enter anywhere on the screen sends (the field handles its own).
    Keys.onReturnPressed: page.view.enterKeyHandler()
    Keys.onEnterPressed: page.view.enterKeyHandler()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SkinBar {
            objectName: "header"
            skin: "header"
            Layout.fillWidth: true
            Layout.preferredHeight: 60

            RowLayout {
                anchors.fill: parent
                spacing: 10

                AbstractButton {
                    id: home
                    objectName: "home"
                    Layout.preferredWidth: Theme.touchTarget
                    Layout.preferredHeight: Theme.touchTarget
                    Accessible.name: Texts.button("HOME")
                    onClicked: page.view.home_clickHandler()
                    contentItem: Image {
                        source: Skins.asset("Logo")
                        fillMode: Image.PreserveAspectFit
                        sourceSize.width: 96
                        sourceSize.height: 96
                        opacity: home.pressed ? 0.7 : 1
                    }
                    background: Item {}
                }

                Text {
                    objectName: "lbllang1"
                    Layout.fillWidth: true
                    text: page.view.lbllang1.text
                    textFormat: Text.PlainText
                    color: "white"
                    font.pixelSize: Theme.fontTitle
                    font.bold: true
                    elide: Text.ElideRight
                }

                Row {
                    Layout.rightMargin: 6
                    spacing: 6
                    visible: status.text !== ""
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 10
                        height: 10
                        radius: 5
                        color: page.view.lbllang.text === "Online" ? Theme.chatOnline : Theme.chatOffline
                        border.color: "white"
                    }
                    Text {
                        id: status
                        objectName: "lbllang"
                        text: page.view.lbllang.text
                        textFormat: Text.PlainText
                        color: "white"
                        font.pixelSize: Theme.fontBody
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 10
            spacing: 10

            // The transcript: one row per line, the name set off from the text.
            Rectangle {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumWidth: 0
                Layout.preferredWidth: 0
                radius: 10
                color: Theme.surface
                border.color: Theme.accentLight
                clip: true

                ListView {
                    id: transcript
                    objectName: "txtmsgarea"
                    anchors.fill: parent
                    anchors.margins: 6
                    spacing: 6
                    boundsBehavior: Flickable.StopAtBounds
                    model: page.view.lines
                    ScrollBar.vertical: ScrollBar {}
                    onCountChanged: Qt.callLater(transcript.positionViewAtEnd)

                    delegate: Rectangle {
                        id: bubble
                        required property string name
                        required property string text
                        required property bool own
                        width: transcript.width
                        height: lineColumn.implicitHeight + 12
                        radius: 8
                        color: own ? Theme.accentLight : Theme.background

                        Column {
                            id: lineColumn
                            x: 8
                            y: 6
                            width: parent.width - 16
                            spacing: 2
                            // Others' text never becomes markup or links.
                            Text {
                                objectName: "lineName"
                                width: parent.width
                                text: bubble.name
                                textFormat: Text.PlainText
                                color: bubble.own ? Theme.accent : Theme.mutedText
                                font.pixelSize: Theme.fontTiny
                                font.bold: true
                                elide: Text.ElideRight
                            }
                            Text {
                                objectName: "lineText"
                                width: parent.width
                                text: bubble.text
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                color: Theme.text
                                font.pixelSize: Theme.fontBody
                            }
                        }
                    }
                }
            }

            // Everyone in the room, with their count.
            Rectangle {
                objectName: "clients"
                Layout.fillHeight: true
                Layout.preferredWidth: Math.round(page.width * 0.34)
                radius: 10
                color: Theme.surface
                border.color: Theme.accentLight
                clip: true

                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: 8
                    spacing: 6

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        Image {
                            source: Skins.asset("list_view")
                            Layout.preferredWidth: 24
                            Layout.preferredHeight: 24
                            sourceSize.width: 48
                            sourceSize.height: 48
                            fillMode: Image.PreserveAspectFit
                        }
                        Text {
                            objectName: "userCount"
                            Layout.fillWidth: true
                            text: page.view.userCount.text
                            textFormat: Text.PlainText
                            color: Theme.accent
                            font.pixelSize: Theme.fontBody
                            font.bold: true
                            elide: Text.ElideRight
                        }
                    }
                    Rectangle { Layout.fillWidth: true; height: 1; color: Theme.accentLight }

                    ListView {
                        id: names
                        objectName: "lstClients"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        clip: true
                        spacing: 4
                        boundsBehavior: Flickable.StopAtBounds
                        model: page.view.lstClients
                        delegate: Text {
                            required property string modelData
                            width: names.width
                            text: modelData
                            textFormat: Text.PlainText
                            color: Theme.text
                            font.pixelSize: Theme.fontSecondary
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                    }
                }
            }
        }

        SkinBar {
            objectName: "footer"
            skin: "Footer_bg"
            Layout.fillWidth: true
            Layout.preferredHeight: 64

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                spacing: 8

                TextField {
                    id: field
                    objectName: "txtMesaj"
                    Layout.fillWidth: true
                    Layout.preferredHeight: Theme.touchTarget
                    text: page.view.txtMesaj
                    maximumLength: page.view.maxLength
                    font.pixelSize: Theme.fontBody
                    color: Theme.text
                    focus: true
                    onTextEdited: page.view.txtMesaj = text
                    onAccepted: page.view.enterKeyHandler()
                }

                AbstractButton {
                    id: send
                    objectName: "sendMessage"
                    Layout.preferredWidth: Theme.touchTarget + 8
                    Layout.preferredHeight: Theme.touchTarget
                    enabled: page.view.sendEnabled
                    Accessible.name: Texts.button("SEND")
                    padding: 9
                    onClicked: page.view.sendMessage_clickHandler()
                    background: Rectangle {
                        radius: 10
                        color: !send.enabled ? Theme.accentLight : send.pressed ? Qt.darker(Theme.accent, 1.2) : Theme.accent
                    }
                    contentItem: Image {
                        source: Skins.asset("btnicon_send")
                        fillMode: Image.PreserveAspectFit
                        sourceSize.width: 64
                        sourceSize.height: 64
                        opacity: send.enabled ? 1 : 0.5
                    }
                }
            }
        }
    }
}
