import QtQuick

// A button on plain QtQuick, so a first screen loads no control template:
// down while pressed with the finger still on it, clicked on a release on
// it, nothing while disabled, and it takes the focus on a press as controls
// do. Its looks are its children, drawn in order.
Item {
    id: control
    property string text
    readonly property bool pressed: area.pressed && area.containsMouse
    readonly property bool down: pressed
    signal clicked()

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: control.clicked()

    MouseArea {
        id: area
        anchors.fill: parent
        onPressed: control.forceActiveFocus(Qt.MouseFocusReason)
        onClicked: control.clicked()
    }
}
