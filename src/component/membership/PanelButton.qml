import QtQuick
import Tolvinar

// A full-width button of the membership panels, on plain QtQuick: the first
// panel loads no control template.
PlainButton {
    id: control
    property bool primary: true
    property color tone: Theme.accent
    readonly property real padding: 6
    readonly property real horizontalPadding: padding + 2
    implicitWidth: label.implicitWidth + 2 * horizontalPadding
    implicitHeight: label.implicitHeight + 2 * padding
    width: parent ? parent.width : implicitWidth
    height: Math.max(implicitHeight, Theme.touchTarget)

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: control.primary ? (control.down ? Qt.darker(control.tone, 1.2) : control.tone) : "transparent"
        border.color: control.tone
        border.width: control.primary ? 0 : 2
        opacity: control.enabled ? 1 : 0.45
    }
    Text {
        id: label
        x: control.horizontalPadding
        y: control.padding
        width: control.width - 2 * control.horizontalPadding
        height: control.height - 2 * control.padding
        text: control.text
        font.pixelSize: Theme.fontBody
        color: control.primary ? "white" : control.tone
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
}
