import QtQuick
import Tolvinar

// A text label dressed by its style name (TextStyles). The text shrinks to
// fit rather than being clipped; a disabled label is faded a little, so a
// marked option stays readable.
Rectangle {
    id: root
    property string skin
    property alias text: label.text
    property string fontFamily: "arabicFont"
    property bool rightToLeft: false
    readonly property var look: TextStyles.look(skin)

    color: look.fill
    border.color: look.border
    border.width: look.dashed ? Theme.frameWidth / 2 : (look.border === "transparent" ? 0 : 2)
    radius: Theme.tileRadius
    opacity: enabled ? 1 : Theme.disabledOpacity

    Text {
        id: label
        // Placed by its own size, not anchors: anchors come into force once
        // the text is complete, and each new size lays a fitted text out again.
        x: Theme.tilePadding
        y: Theme.tilePadding
        width: root.width - 2 * Theme.tilePadding
        height: root.height - 2 * Theme.tilePadding
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        // A text without spaces (one word, a letter, a Japanese or Chinese
        // phrase) shrinks rather than breaking inside itself.
        wrapMode: text.indexOf(" ") < 0 ? Text.NoWrap : Text.WordWrap
        fontSizeMode: Text.Fit
        minimumPixelSize: Theme.minTextSize
        font.pixelSize: root.look.size
        font.family: root.fontFamily
        font.bold: root.look.bold
        color: root.look.text
        LayoutMirroring.enabled: root.rightToLeft
    }

    Image {
        objectName: "badge"
        visible: root.look.badge !== ""
        source: visible ? Skins.asset(root.look.badge) : ""
        width: Theme.badgeSize
        height: Theme.badgeSize
        sourceSize.width: Theme.badgeSize * 2
        sourceSize.height: Theme.badgeSize * 2
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: -Theme.badgeSize / 4
    }
}
