import QtQuick
import QtQuick.Controls
import Tolvinar

// A text input of the membership panels; a refused input gets a red frame.
TextField {
    id: field
    property bool refused: false
    width: parent ? parent.width : implicitWidth
    height: Math.max(implicitHeight, Theme.touchTarget)
    font.pixelSize: Theme.fontBody
    color: Theme.text
    placeholderTextColor: refused ? Theme.danger : Theme.mutedText
    inputMethodHints: Qt.ImhNoPredictiveText
    background: Rectangle {
        radius: 8
        color: Theme.surface
        border.color: field.refused ? Theme.danger : (field.activeFocus ? Theme.accent : "#C9CED8")
        border.width: field.refused || field.activeFocus ? 2 : 1
    }
}
