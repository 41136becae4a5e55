import QtQuick
import QtQuick.Controls
import Tolvinar

// What every pop-up's visual shares: placed where its C++ half's `center`
// put it, on screen while the host says so, modal over a dimming overlay,
// closed only by its C++ half, and reporting once it has left the screen.
// A pop-up's QML derives from it, declares its own typed `view` and sets
// `popUp: view`.
Popup {
    id: base
    property PopUp popUp: null
    property int radius: Theme.popUpRadius
    property int borderWidth: 1

    x: popUp ? popUp.x : 0
    y: popUp ? popUp.y : 0
    width: popUp ? popUp.width : 0
    height: popUp ? popUp.height : 0
    visible: popUp ? popUp.onScreen : false
    modal: true
    closePolicy: Popup.NoAutoClose
    padding: Theme.popUpPadding
    Overlay.modal: Rectangle { color: Theme.dimming }
    background: Rectangle {
        color: Theme.surface
        radius: base.radius
        border.color: Theme.accentLight
        border.width: base.borderWidth
    }
    // Swallows the second tap of the double tap that brought it up.
    MouseArea {
        objectName: "popUpInputHold"
        anchors.fill: parent
        anchors.margins: -base.padding
        z: 1000
        enabled: !!(base.popUp && base.popUp.touchesHeld)
        visible: enabled
    }
    onClosed: {
        // Closed while its C++ half is still open: a touch outside did it
        // (only a pop-up whose close policy allows that).
        if (base.popUp.isOpen)
            base.popUp.outsideTouched()
        base.popUp.leftScreen()
    }
}
