pragma ComponentBehavior: Bound
import QtQuick
import Tolvinar

// Plain items only: the start view is on screen at every launch, and the
// progress and retry controls are needed only on the first one. Its content
// is made only when it has something to show: otherwise the first screen
// covers it before any frame, and its title would only cost that screen time.
Rectangle {
    id: page
    required property Start view
    objectName: "Start"
    opacity: view.opacity
    color: Theme.background

    Loader {
        anchors.centerIn: parent
        width: parent.width * 0.8
        active: page.view.downloading || page.view.failed

        sourceComponent: Column {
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
                id: progress
                width: parent.width
                source: "StartProgress.qml"
                onLoaded: (progress.item as StartProgress).view = page.view
            }
        }
    }
}
