import QtQuick
import Tolvinar

// Every look once, in a pinned state given by the row, for the screenshots.
Window {
    id: window
    width: 400
    height: 700
    visible: true
    color: Theme.background
    property string pinned: "up"
    property string label: "Devam et"

    Flow {
        anchors.fill: parent
        anchors.margins: 8
        anchors.bottomMargin: 72
        spacing: 8
        Repeater {
            model: ["standartButton", "quicktourSkin", "fbconnectbuttonSkin", "brownButtonSkin",
                    "registerButtonskins", "myDefaultButtonSkin", "trueorfalseButtonSkin"]
            SkinButton {
                objectName: modelData
                skin: modelData
                width: 185
                text: window.label
                icon.source: Skins.asset("icons/play")
                skinState: window.pinned
            }
        }
        Repeater {
            model: ["fbconnect", "closeButton", "footer_button_skin", "bos_button",
                    "ogreticiFooterSkin", "sayacSkin"]
            SkinButton {
                objectName: modelData
                skin: modelData
                text: modelData === "sayacSkin" ? "42" : window.label
                icon.source: Skins.asset("icons/speaker")
                skinState: window.pinned
            }
        }
        SkinButton {
            objectName: "text_button_db"
            skin: "text_button_db"
            text: "Kelime Avı"
            icon.source: Skins.asset("PhotoHunt")
            skinState: window.pinned
        }
        SkinButton {
            objectName: "addNewUserSkin"
            skin: "addNewUserSkin"
            width: 110; height: 140
            text: "Yeni"
            skinState: window.pinned
        }
        SkinButton {
            objectName: "mesajKutusu"
            skin: "mesajKutusu"
            width: 250
            text: "<b>Ayşe:</b> Merhaba! <i>Nasılsın?</i>"
            skinState: window.pinned
        }
        SkinBar {
            objectName: "MainTestSkin_bg"
            skin: "MainTestSkin_bg"
            width: 90; height: 90
            Text { anchors.centerIn: parent; text: "3"; font.pixelSize: 40; color: Theme.accent }
        }
        SkinImage {
            objectName: "myimageSkin"
            width: 80; height: 80
            source: Skins.asset("TagIt")
        }
        SkinImage {
            objectName: "missingImage"
            width: 60; height: 60
            source: "qrc:/assets/no-such-picture.png"
        }
    }
    SkinBar {
        objectName: "Footer_bg"
        skin: "Footer_bg"
        width: parent.width
        anchors.bottom: parent.bottom
        Row {
            anchors.centerIn: parent
            spacing: 8
            Repeater {
                model: ["icons/home", "icons/results", "icons/chat", "icons/language"]
                SkinButton { skin: "footer_button_skin"; icon.source: Skins.asset(modelData) }
            }
        }
    }
}
