import QtQuick
import QtQuick.Templates as T
import Tolvinar

// A button dressed in a look: `skin` is a style name (Skins). The look draws
// everything; the button gives it its text, icon and state.
T.Button {
    id: control
    property string skin: "standartButton"
    // "up", "over", "down" or "disabled"; tests may pin it.
    property string skinState: Skins.buttonState(control)
    // Whether the pointer has moved while over the button since it began to
    // hover it or pressed it: only then is the button "over" (PointerMotion).
    property bool pointerMoved: false
    onHoveredChanged: pointerMoved = false
    onPressedChanged: pointerMoved = false
    Connections {
        target: PointerMotion
        enabled: control.hovered
        function onMoved() { control.pointerMoved = true }
    }
    readonly property Item look: lookLoader.item

    padding: 0
    implicitWidth: Math.max(implicitBackgroundWidth, Theme.touchTarget)
    implicitHeight: Math.max(implicitBackgroundHeight, Theme.touchTarget)
    font.pixelSize: Theme.fontLabel
    contentItem: Item {}

    background: Loader {
        id: lookLoader
        function load() { setSource(Skins.lookUrl(control.skin), { "control": control }) }
        Component.onCompleted: load()
        Connections {
            target: control
            function onSkinChanged() { lookLoader.load() }
        }
    }
}
