pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tolvinar

PanelCard {
    id: panel
    required property SelectMainLang view
    objectName: "SelectMainLang"

    Text {
        id: title
        objectName: "lblTitle"
        anchors.top: parent.top
        anchors.topMargin: 14
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: panel.view.alertText("MAIN_LANG_TITLE")
        font.pixelSize: Theme.fontLabel
        font.bold: true
        color: Theme.text
    }

    ListView {
        id: list
        objectName: "lstMainLang"
        anchors.top: title.bottom
        anchors.topMargin: 8
        anchors.bottom: ok.top
        anchors.bottomMargin: 8
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 32
        clip: true
        model: panel.view.lstMainLang
        currentIndex: panel.view.selectedIndex
        ScrollBar.vertical: ScrollBar {}
        delegate: ItemDelegate {
            id: row
            required property int index
            required property string modelData
            objectName: "lang_" + index
            readonly property bool chosen: index === panel.view.selectedIndex
            width: ListView.view.width
            height: Theme.touchTarget
            font.pixelSize: Theme.fontBody
            font.bold: chosen
            contentItem: Text {
                text: row.modelData + (row.chosen ? "  \u2713" : "")
                font: row.font
                color: row.chosen ? Theme.accent : Theme.text
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
            }
            background: Rectangle {
                radius: 8
                color: row.chosen ? Theme.accentLight : (row.down ? "#EEF0F4" : "transparent")
            }
            onClicked: panel.view.selectedIndex = index
        }
    }

    PanelButton {
        id: ok
        objectName: "btnOK"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 14
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 32
        enabled: panel.view.btnOKEnabled
        text: panel.view.buttonText("OK")
        onClicked: panel.view.btnOK_clickHandler()
    }
}
