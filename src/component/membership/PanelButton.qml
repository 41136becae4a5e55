import QtQuick
import QtQuick.Controls
import Tolvinar

// A full-width button of the membership panels.
Button {
    id: control
    property bool primary: true
    property color tone: Theme.accent
    width: parent ? parent.width : implicitWidth
    height: Math.max(implicitHeight, Theme.touchTarget)
    font.pixelSize: Theme.fontBody
    contentItem: Text {
        text: control.text
        font: control.font
        color: control.primary ? "white" : control.tone
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        radius: 10
        color: control.primary ? (control.down ? Qt.darker(control.tone, 1.2) : control.tone) : "transparent"
        border.color: control.tone
        border.width: control.primary ? 0 : 2
        opacity: control.enabled ? 1 : 0.45
    }
}
