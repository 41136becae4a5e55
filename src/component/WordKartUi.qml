import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tolvinar

// The word card: the word's picture large, its written form below, and
// buttons to hear it and to switch to its translation.
PopUpBase {
    id: root
    required property WordKart view
    popUp: view
    padding: 14
    radius: 16

    ColumnLayout {
        anchors.fill: parent
        spacing: 10

        Item {
            objectName: "imagee"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Image {
                objectName: "imaj"
                anchors.fill: parent
                source: root.view.imaj
                sourceSize.width: 512
                sourceSize.height: 512
                fillMode: Image.PreserveAspectFit
                TapHandler { onTapped: root.view.imaj_clickHandler() }
            }
        }

        // The style sets the size; a word that does not fit the card at that
        // size is set smaller, never broken: lines break only at spaces (a
        // hyphen or a slash inside a word holds its halves together), and
        // the text shrinks until it fits its box, whose height is fixed by
        // the style so the picture and the buttons keep their places.
        Text {
            readonly property int stylePixelSize: Theme.wordCardFonts[root.view.txtStyle] || Theme.wordCardFonts["popquizfont"]
            objectName: "txt"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.ceil(stylePixelSize * Theme.wordCardLines * 1.4)
            text: root.view.txt.replace(/-/g, "\u2011").replace(/\//g, "/\u2060")
            font.family: root.view.fontFamily
            font.pixelSize: stylePixelSize
            font.bold: true
            color: root.view.trans ? Theme.text : Theme.accent
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            fontSizeMode: Text.Fit
            minimumPixelSize: Theme.wordCardMinFont
            TapHandler { onTapped: root.view.txt_clickHandler() }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            SkinButton {
                objectName: "playagain"
                skin: "bos_button"
                icon.source: Skins.asset("icons/speaker")
                Accessible.name: Texts.button("LISTEN")
                Layout.preferredWidth: Theme.touchTarget + 16
                Layout.preferredHeight: Theme.touchTarget + 16
                onClicked: root.view.playagain_clickHandler()
            }
            Item { Layout.fillWidth: true }
            SkinButton {
                objectName: "translateit"
                skin: "bos_button"
                icon.source: Skins.asset("icons/translate")
                Accessible.name: Texts.button("TRANSLATE")
                Layout.preferredWidth: Theme.touchTarget + 16
                Layout.preferredHeight: Theme.touchTarget + 16
                onClicked: root.view.translateit_clickHandler()
            }
        }
    }

    // The close picture, in the card's corner.
    SkinButton {
        objectName: "kapat"
        skin: "closeButton"
        x: parent.width - width + 6
        y: -6
        Accessible.name: Texts.button("CLOSE")
        onClicked: root.view.kapat_clickHandler()
    }
}
