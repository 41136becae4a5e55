import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tolvinar

// The result screen: the level's figures on top, the word list, and a
// footer with replay and continue.
Rectangle {
    id: page
    required property ResultPage view
    objectName: "ResultPage"
    opacity: view.opacity
    color: Theme.background

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SkinBar {
            objectName: "header"
            skin: "header"
            Layout.fillWidth: true
            Layout.preferredHeight: 60

            Text {
                objectName: "lblLevel"
                anchors.left: parent.left
                anchors.leftMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                text: page.view.lblLevel.text
                color: "white"
                font.pixelSize: Theme.fontTitle
                font.bold: true
            }
            Text {
                objectName: "lbllang"
                anchors.right: parent.right
                anchors.rightMargin: 6
                anchors.left: parent.horizontalCenter
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignRight
                text: page.view.lbllang.text
                color: "white"
                font.pixelSize: Theme.fontLabel
                elide: Text.ElideRight
            }
        }

        // Points, percentage and record.
        Rectangle {
            objectName: "figures"
            Layout.fillWidth: true
            Layout.margins: 12
            Layout.preferredHeight: figures.implicitHeight + 24
            radius: 14
            color: Theme.surface
            border.color: Theme.accentLight

            ColumnLayout {
                id: figures
                anchors.fill: parent
                anchors.margins: 12
                spacing: 6

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    Text {
                        id: points
                        objectName: "lbllevelpoint"
                        text: page.view.lbllevelpoint.text
                        color: Theme.accent
                        font.pixelSize: Theme.fontScore
                        font.bold: true
                    }
                    Text {
                        Layout.alignment: Qt.AlignBaseline
                        text: "/ " + page.view.fullMark
                        color: Theme.mutedText
                        font.pixelSize: Theme.fontSubtitle
                    }
                    Item { Layout.fillWidth: true }
                    Column {
                        Layout.alignment: Qt.AlignVCenter
                        Text {
                            anchors.right: parent.right
                            text: Texts.button("RECORD")
                            color: Theme.mutedText
                            font.pixelSize: Theme.fontSmall
                        }
                        Text {
                            objectName: "lblrecord"
                            anchors.right: parent.right
                            text: page.view.lblrecord.text
                            color: Theme.text
                            font.pixelSize: Theme.fontDisplay
                            font.bold: true
                        }
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    Rectangle {
                        objectName: "yuzde"
                        property real value: page.view.yuzde.value
                        Layout.fillWidth: true
                        Layout.preferredHeight: 14
                        radius: 7
                        color: Theme.accentLight
                        Rectangle {
                            width: parent.width * Math.max(0, Math.min(100, parent.value)) / 100
                            height: parent.height
                            radius: parent.radius
                            color: Theme.accent
                        }
                    }
                    Text {
                        objectName: "lblYuzde"
                        text: page.view.percentText
                        color: Theme.text
                        font.pixelSize: Theme.fontBody
                        font.bold: true
                    }
                }
            }
        }

        // Receives the word list at its full size.
        Item {
            id: wrap
            objectName: "wrap"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Component.onCompleted: page.view.wrap = wrap
        }

        SkinBar {
            objectName: "footer"
            skin: "Footer_bg"
            Layout.fillWidth: true
            Layout.preferredHeight: Theme.gameFooterHeight

            RowLayout {
                anchors.fill: parent
                spacing: 10
                // Each button sits in a cell of its own, so the replay effect
                // can change its size without the row laying it out again.
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    SkinButton {
                        id: dur
                        objectName: "dur"
                        anchors.centerIn: parent
                        width: parent.width
                        height: parent.height
                        skin: "footer_button_skin"
                        icon.source: Skins.asset("icons/again")
                        text: Texts.button("REPLAY")
                        Accessible.name: Texts.button("REPLAY")
                        onClicked: page.view.dur_clickHandler(dur)
                    }
                }
                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    SkinButton {
                        objectName: "devam"
                        anchors.fill: parent
                        skin: "footer_button_skin"
                        icon.source: Skins.asset("icons/home")
                        text: Texts.button("CONTINUE")
                        Accessible.name: Texts.button("CONTINUE")
                        onClicked: page.view.devam_clickHandler()
                    }
                }
            }
        }
    }
}
