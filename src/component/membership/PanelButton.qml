import QtQuick
import QtQuick.Templates as T
import Tolvinar

// A full-width button of the membership panels, on the style-free template:
// the first panel loads no control style.
T.Button {
    id: control
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 6
    horizontalPadding: padding + 2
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
