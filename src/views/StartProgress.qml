pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Tolvinar

// The database download: the title, its progress, and a way to try again.
Column {
    id: page
    property Start view: null
    spacing: 24

    Text {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: "Tolvinar"
        font.pixelSize: Theme.fontSplash
        font.bold: true
        color: Theme.accent
    }

    Column {
        width: parent.width
        spacing: 24

        ProgressBar {
            objectName: "range"
            width: parent.width
            visible: page.view.downloading
            from: 0
            to: 100
            value: page.view.range.value
            palette.dark: Theme.accent
        }

        Text {
            objectName: "statusText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: page.view.statusText
            font.pixelSize: Theme.fontMenu
            color: Theme.text
        }

        Button {
            objectName: "btnRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.max(implicitWidth, 160)
            height: Math.max(implicitHeight, Theme.touchTarget)
            visible: page.view.failed
            text: page.view.retryText
            font.pixelSize: Theme.fontBody
            palette.button: Theme.accent
            palette.buttonText: "white"
            onClicked: page.view.btnRetry_clickHandler()
        }
    }
}
