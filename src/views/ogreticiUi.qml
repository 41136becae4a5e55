import QtQuick
import QtQuick.Layouts
import Tolvinar

// The tutor: the part label, the card area where cards and tests appear one
// at a time, and the again, clear, report and home buttons.
Rectangle {
    id: page
    required property Ogretici view
    objectName: "ogretici"
    opacity: view.opacity
    color: Theme.background

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        SkinBar {
            objectName: "header"
            skin: "header"
            Layout.fillWidth: true
            Layout.preferredHeight: 52

            Text {
                objectName: "lblpart"
                anchors.centerIn: parent
                text: page.view.lblpart.text
                color: "white"
                font.pixelSize: Theme.fontHeading
                font.bold: true
            }
        }

        // Cards slide in from its right edge and out past its left one.
        Item {
            id: area
            objectName: "wrap"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            Component.onCompleted: page.view.wrap = area
        }

        SkinBar {
            objectName: "footer"
            skin: "Footer_bg"
            Layout.fillWidth: true
            Layout.preferredHeight: 76

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                spacing: 8

                SkinButton {
                    objectName: "again"
                    skin: "ogreticiFooterSkin"
                    icon.source: Skins.asset("icons/again")
                    Layout.preferredWidth: 60
                    Layout.preferredHeight: 60
                    onClicked: page.view.again_clickHandler()
                }
                SkinButton {
                    objectName: "clear"
                    skin: "ogreticiFooterSkin"
                    icon.source: Skins.asset("icons/clear")
                    Layout.preferredWidth: 60
                    Layout.preferredHeight: 60
                    onClicked: page.view.clear_clickHandler()
                }
                Item { Layout.fillWidth: true }
                SkinButton {
                    objectName: "btnReport"
                    skin: "ogreticiFooterSkin"
                    icon.source: Skins.asset("icons/report")
                    visible: page.view.reportShown
                    Layout.preferredWidth: 60
                    Layout.preferredHeight: 60
                    onClicked: page.view.btnReport_clickHandler()
                }
                SkinButton {
                    objectName: "devam"
                    skin: "ogreticiFooterSkin"
                    icon.source: Skins.asset("icons/home")
                    Layout.preferredWidth: 60
                    Layout.preferredHeight: 60
                    onClicked: page.view.devam_clickHandler()
                }
            }
        }
    }
}
