pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tolvinar

// The level home: header with the learner and the menu, the level's figures,
// the six game buttons, and a footer with the results and the chat.
Rectangle {
    id: page
    required property Giris view
    objectName: "giris"
    opacity: view.opacity
    color: Theme.background
    // Drawn from a cached bitmap of itself: redrawn only when something in
    // it changes, and moved, turned or dimmed as one picture. The software
    // renderer keeps a layer's first picture and misses the buttons made
    // after it, so there the page is drawn directly.
    layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
    layer.smooth: true

    // The rotation effect of the game buttons; its end starts the game.
    RotationAnimation {
        id: don
        objectName: "don"
        property string code: ""
        from: 0
        to: 360
        duration: Theme.gameButtonTurn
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
        SkinBar {
            objectName: "header"
            skin: "header"
            Layout.fillWidth: true
            Layout.preferredHeight: 60

            Text {
                objectName: "lbluser"
                anchors.left: parent.left
                anchors.leftMargin: 4
                anchors.right: btnMenu.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: page.view.lbluser.text
                color: "white"
                font.pixelSize: Theme.fontSubtitle
                font.bold: true
                elide: Text.ElideRight
            }

            AbstractButton {
                id: btnMenu
                objectName: "btnMenu"
                anchors.right: parent.right
                anchors.rightMargin: -8
                anchors.verticalCenter: parent.verticalCenter
                width: Theme.touchTarget + 4
                height: Theme.touchTarget + 4
                Accessible.name: Texts.button("MENU")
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
                    font.pixelSize: Theme.fontHeadline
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
                        font.pixelSize: Theme.fontFigure
                        font.bold: true
                    }
                    Text {
                        anchors.baseline: parent.children[0].baseline
                        text: "/ " + page.view.fullMark
                        color: Theme.mutedText
                        font.pixelSize: Theme.fontHeading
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
                delegate: SkinButton {
                    id: gameButton
                    required property string code
                    required property string controlName
                    required property string label
                    required property string picture
                    required property bool unlocked
                    objectName: controlName
                    skin: "text_button_db"
                    text: label
                    icon.source: Skins.asset(picture)
                    enabled: unlocked
                    z: page.view.donTarget === code ? 1 : 0 // turns above its neighbours
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    Layout.minimumHeight: Theme.touchTarget
                    Accessible.name: label
                    onClicked: page.view.gameButton_clickHandler(code)
                }
            }
        }

        // Footer bar: the result screen and the chat.
        SkinBar {
            objectName: "footer"
            skin: "Footer_bg"
            Layout.fillWidth: true
            Layout.preferredHeight: 68

            RowLayout {
                anchors.fill: parent
                spacing: 10

                Repeater {
                    model: [
                        { name: "btnResult", label: Texts.button("RESULTS"), icon: "icons/results" },
                        { name: "chatting", label: Texts.button("CHAT"), icon: "icons/chat" }
                    ]
                    delegate: SkinButton {
                        id: footerButton
                        required property var modelData
                        objectName: modelData.name
                        skin: "footer_button_skin"
                        icon.source: Skins.asset(modelData.icon)
                        Accessible.name: modelData.label
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1 // both halves alike
                        Layout.fillHeight: true
                        onClicked: modelData.name === "chatting" ? page.view.chatting_clickHandler()
                                                                 : page.view.btnResult_clickHandler()
                    }
                }
            }
        }
    }
}
