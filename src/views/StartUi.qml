import QtQuick
import Tolvinar

// Plain items only: the start view is on screen at every launch, and its
// content (the title, the progress and retry controls) is needed only while
// the database is fetched or could not be. Otherwise the first screen covers
// this view before any frame, and making the content would only cost it time.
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
        source: "StartProgress.qml"
        onLoaded: (item as StartProgress).view = page.view
    }
}
