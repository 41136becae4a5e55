pragma Singleton
import QtQuick

// One visual design: light background, one accent colour.
QtObject {
    readonly property color background: "#F7F8FC"
    readonly property color surface: "#FFFFFF"
    readonly property color accent: "#2E7D5B"
    readonly property color accentLight: "#D7EFE3"
    readonly property color text: "#1D2330"
    readonly property color mutedText: "#5E6675"
    readonly property color danger: "#C0392B"
    readonly property int touchTarget: 48
}
