import QtQuick
import QtQuick.Controls
import Tolvinar
import QtQuick.Layouts

Page {
    id: page
    required property var view
    objectName: "Start"
    opacity: view.opacity

    background: Rectangle { color: Theme.background }

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width * 0.8
        spacing: 24

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "Tolvinar"
            font.pixelSize: 34
            font.bold: true
            color: Theme.accent
        }

        ProgressBar {
            objectName: "range"
            Layout.fillWidth: true
            visible: page.view.downloading
            from: 0
            to: 100
            value: page.view.range.value
        }

        Label {
            objectName: "statusText"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: page.view.statusText
            font.pixelSize: 17
            color: Theme.text
        }

        Button {
            objectName: "btnRetry"
            Layout.alignment: Qt.AlignHCenter
            Layout.minimumHeight: 48
            Layout.minimumWidth: 160
            visible: page.view.failed
            text: page.view.retryText
            onClicked: page.view.btnRetry_clickHandler()
        }
    }
}
