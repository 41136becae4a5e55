import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tolvinar

// The level home: header with the learner and the menu, the level's figures,
// the six game buttons, and a footer with the results and the chat.
Rectangle {
    id: page
    required property var view
    objectName: "giris"
    opacity: view.opacity
    color: Theme.background

    // The rotation effect of the game buttons; its end starts the game.
    RotationAnimation {
        id: don
        objectName: "don"
        property string code: ""
        from: 0
        to: 360
        duration: 550
        easing.type: Easing.InOutCubic
        direction: RotationAnimation.Clockwise
        onFinished: {
            if (don.target)
                don.target.rotation = 0
            page.view.don_effectEndHandler(don.code)
        }
    }

    Connections {
        target: page.view
        function onDonPlay(code) {
            for (let i = 0; i < buttons.count; ++i) {
                const item = buttons.itemAt(i)
                if (item && item.code === code) {
                    don.code = code
                    don.target = item
                    don.restart()
                    return
                }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Header bar: the learner and the view menu.
        Rectangle {
            objectName: "header"
            Layout.fillWidth: true
            Layout.preferredHeight: 60
            color: Theme.accent

            Text {
                objectName: "lbluser"
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.right: btnMenu.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: page.view.lbluser.text
                color: "white"
                font.pixelSize: 19
                font.bold: true
                elide: Text.ElideRight
            }

            AbstractButton {
                id: btnMenu
                objectName: "btnMenu"
                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.touchTarget + 4
                height: Theme.touchTarget + 4
                Accessible.name: page.view.menuText
                onClicked: page.view.btnMenu_clickHandler()
                background: Rectangle {
                    radius: width / 2
                    color: btnMenu.pressed ? "#33FFFFFF" : "transparent"
                }
                contentItem: Item {
                    Column {
                        anchors.centerIn: parent
                        spacing: 5
                        Repeater {
                            model: 3
                            Rectangle { width: 22; height: 3; radius: 1.5; color: "white" }
                        }
                    }
                }
            }
        }

        // The level's caption, points and completion.
        Rectangle {
            objectName: "levelCard"
            Layout.fillWidth: true
            Layout.margins: 14
            Layout.preferredHeight: figures.implicitHeight + 28
            radius: 14
            color: Theme.surface
            border.color: Theme.accentLight

            ColumnLayout {
                id: figures
                anchors.fill: parent
                anchors.margins: 14
                spacing: 6

                Text {
                    objectName: "lblLevel"
                    Layout.fillWidth: true
                    text: page.view.lblLevel.text
                    color: Theme.text
                    font.pixelSize: 22
                    font.bold: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }

                Row {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 6
                    Text {
                        objectName: "lbllevelpoint"
                        text: page.view.lbllevelpoint.text
                        color: Theme.accent
                        font.pixelSize: 44
                        font.bold: true
                    }
                    Text {
                        anchors.baseline: parent.children[0].baseline
                        text: "/ 160"
                        color: Theme.mutedText
                        font.pixelSize: 20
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
                        font.pixelSize: 16
                        font.bold: true
                    }
                }
            }
        }

        // The six game buttons, two to a row.
        GridLayout {
            objectName: "games"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.bottomMargin: 14
            columns: 2
            rowSpacing: 12
            columnSpacing: 12

            Repeater {
                id: buttons
                model: page.view.games
                delegate: AbstractButton {
                    id: gameButton
                    required property var modelData
                    required property int index
                    readonly property string code: modelData.code
                    objectName: modelData.name
                    enabled: modelData.enabled
                    z: page.view.donTarget === code ? 1 : 0 // turns above its neighbours
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.minimumHeight: Theme.touchTarget
                    Accessible.name: modelData.label
                    onClicked: page.view.gameButton_clickHandler(code)

                    background: Rectangle {
                        radius: 16
                        color: gameButton.enabled ? (gameButton.pressed ? Theme.accentLight : Theme.surface)
                                                  : "#ECEEF2"
                        border.width: gameButton.enabled ? 2 : 1
                        border.color: gameButton.enabled ? Theme.accent : "#D5D9E0"
                    }

                    contentItem: Item {
                        Column {
                            anchors.centerIn: parent
                            width: parent.width - 16
                            spacing: 6

                            Rectangle {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: 52
                                height: 52
                                radius: 26
                                color: gameButton.enabled ? Theme.accent : "#C3C8D1"
                                Text {
                                    anchors.centerIn: parent
                                    visible: gameButton.enabled
                                    text: ["\u270E", "\u25CE", "?", "\u2713\u2717", "Ab", "\u2605"][gameButton.index]
                                    color: "white"
                                    font.pixelSize: gameButton.index === 3 ? 20 : 26
                                    font.bold: true
                                }
                                // A padlock while the game is still closed.
                                Item {
                                    anchors.centerIn: parent
                                    visible: !gameButton.enabled
                                    width: 22
                                    height: 24
                                    Rectangle {
                                        x: 4; y: 0; width: 14; height: 16
                                        radius: 7
                                        color: "transparent"
                                        border.color: "white"
                                        border.width: 3
                                    }
                                    Rectangle {
                                        y: 10; width: 22; height: 14
                                        radius: 3
                                        color: "white"
                                    }
                                }
                            }

                            Text {
                                width: parent.width
                                text: gameButton.modelData.label
                                color: gameButton.enabled ? Theme.text : Theme.mutedText
                                font.pixelSize: 16
                                font.bold: true
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }

                            Text {
                                width: parent.width
                                visible: !gameButton.enabled
                                text: gameButton.modelData.lockText
                                color: Theme.mutedText
                                font.pixelSize: 13
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }
            }
        }

        // Footer bar: the result screen and the chat.
        Rectangle {
            objectName: "footer"
            Layout.fillWidth: true
            Layout.preferredHeight: 68
            color: Theme.surface
            Rectangle { width: parent.width; height: 1; color: "#DDE1E8" }

            RowLayout {
                anchors.fill: parent
                anchors.margins: 10
                spacing: 10

                Repeater {
                    model: [
                        { name: "btnResult", label: page.view.resultText },
                        { name: "chatting", label: page.view.chatText }
                    ]
                    delegate: AbstractButton {
                        id: footerButton
                        required property var modelData
                        objectName: modelData.name
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1 // both halves alike
                        Layout.fillHeight: true
                        Layout.minimumHeight: Theme.touchTarget
                        onClicked: modelData.name === "chatting" ? page.view.chatting_clickHandler()
                                                                 : page.view.btnResult_clickHandler()
                        background: Rectangle {
                            radius: 12
                            color: footerButton.pressed ? Theme.accent : Theme.accentLight
                        }
                        contentItem: Text {
                            text: footerButton.modelData.label
                            color: footerButton.pressed ? "white" : Theme.accent
                            font.pixelSize: 17
                            font.bold: true
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                        }
                    }
                }
            }
        }
    }
}
