import QtQuick
import Tolvinar

// Plain items only: the start view is on screen at every launch, and the
// progress and retry controls are needed only on the first one.
Rectangle {
    id: page
    required property Start view
    objectName: "Start"
    opacity: view.opacity
    color: Theme.background

    Column {
        anchors.centerIn: parent
        width: parent.width * 0.8
        spacing: 24

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Tolvinar"
            font.pixelSize: Theme.fontSplash
            font.bold: true
            color: Theme.accent
        }

        Loader {
            width: parent.width
            active: page.view.downloading || page.view.failed
            source: "StartProgress.qml"
            onLoaded: (item as StartProgress).view = page.view
        }
    }
}
