import QtQuick
import Tolvinar

// A level row with the title's line under the label, for devices that show
// titles; the label stands above the middle when the level has a title.
LevelRow {
    // Placed and filled by the row; the theme's muted colour and small size.
    Text {
        objectName: "mesaj"
        color: "#5E6675"
        font.pixelSize: 15
        elide: Text.ElideRight
    }
}
