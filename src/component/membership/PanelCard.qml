import QtQuick
import Tolvinar

// The card behind every membership panel.
Rectangle {
    radius: 16
    color: Theme.surface
    border.color: Theme.accentLight
    border.width: 2
}
