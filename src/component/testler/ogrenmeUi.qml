import QtQuick
import QtQuick.Layouts
import Tolvinar

// The tutor's word card: the picture, the word, and the pause, play-again
// and translate buttons. It waits just right of the card area until the
// tutor slides it in.
Item {
    id: card
    required property Ogrenme view
    objectName: "ogrenme"
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    x: parent ? parent.width : 0

    NumberAnimation {
        id: move
        target: card
        property: "x"
        duration: Theme.cardSlide
        easing.type: Easing.OutCubic
        onFinished: card.view.moveEnded()
    }

    Connections {
        target: card.view
        function onSlide(inward) {
            const w = card.parent ? card.parent.width : card.width
            move.from = inward ? w : 0
            move.to = inward ? 0 : -w
            move.restart()
        }
    }

    MouseArea {
        anchors.fill: parent
        onPressed: card.view.pressed()
    }

    Rectangle {
        anchors.fill: parent
        anchors.margins: 12
        radius: 16
        color: Theme.surface
        border.color: Theme.accentLight
        border.width: 2

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 12

            Image {
                objectName: "imaj"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: 80
                source: card.view.imaj
                fillMode: Image.PreserveAspectFit
                asynchronous: true
                sourceSize.width: 512
                sourceSize.height: 512
            }

            // The style sets the size; a word that does not fit the card at
            // that size is set smaller, never broken: lines break only at
            // spaces (a hyphen or a slash inside a word holds its halves
            // together), and the text shrinks until it fits its box.
            Text {
                readonly property int stylePixelSize: Theme.wordCardFonts[card.view.txtStyle] || Theme.wordCardFonts["popquizfont"]
                objectName: "txt"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.ceil(stylePixelSize * Theme.wordCardLines * 1.4)
                text: card.view.txt.replace(/-/g, "\u2011").replace(/\//g, "/\u2060")
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                wrapMode: Text.WordWrap
                fontSizeMode: Text.Fit
                minimumPixelSize: Theme.wordCardMinFont
                color: Theme.text
                font.bold: true
                font.pixelSize: stylePixelSize
                property string styleName: card.view.txtStyle
            }

            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 20

                SkinButton {
                    objectName: "btnPause"
                    skin: "ogreticiFooterSkin"
                    icon.source: Skins.asset(card.view.pauseIcon)
                    Layout.preferredWidth: 64
                    Layout.preferredHeight: 64
                    onClicked: {
                        card.view.btnPause_clickHandler()
                        card.view.pressed()
                    }
                }
                SkinButton {
                    objectName: "playagain"
                    skin: "ogreticiFooterSkin"
                    icon.source: Skins.asset("icons/speaker")
                    visible: card.view.optionsShown
                    Layout.preferredWidth: 64
                    Layout.preferredHeight: 64
                    onClicked: {
                        card.view.playagain_clickHandler()
                        card.view.pressed()
                    }
                }
                SkinButton {
                    objectName: "translateit"
                    skin: "ogreticiFooterSkin"
                    icon.source: Skins.asset("icons/translate")
                    visible: card.view.optionsShown
                    Layout.preferredWidth: 64
                    Layout.preferredHeight: 64
                    onClicked: {
                        card.view.translateit_clickHandler()
                        card.view.pressed()
                    }
                }
            }
        }
    }
}
