import QtQuick

// A button on plain QtQuick, so a first screen loads no control template:
// down while pressed with the finger still on it (or Space held while it has
// the focus), clicked on a release on it, nothing while disabled, and it
// takes the focus on a press as controls do. Its looks are its children,
// drawn in order.
Item {
    id: control
    property string text
    readonly property bool pressed: area.pressed && area.containsMouse || spaceHeld
    property bool spaceHeld: false
    readonly property bool down: pressed
    signal clicked()

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: control.clicked()
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Space && !event.isAutoRepeat) {
            control.spaceHeld = true
            event.accepted = true
        }
    }
    Keys.onReleased: (event) => {
        if (event.key === Qt.Key_Space && !event.isAutoRepeat && control.spaceHeld) {
            control.spaceHeld = false
            event.accepted = true
            control.clicked()
        }
    }
    onActiveFocusChanged: if (!activeFocus) spaceHeld = false

    MouseArea {
        id: area
        anchors.fill: parent
        onPressed: control.forceActiveFocus(Qt.MouseFocusReason)
        onClicked: control.clicked()
    }
}
