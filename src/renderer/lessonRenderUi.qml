import QtQuick
import Tolvinar

// A level row with the title's line under the label, for devices that show
// titles; the label stands above the middle when the level has a title.
LevelRow {
    id: row

    Text {
        objectName: "mesaj"
        x: row.labelText.x
        y: row.height / 2 + 2
        width: row.labelText.width
        visible: row.mesaj.length > 0
        text: row.mesaj
        color: Theme.mutedText
        font.pixelSize: Theme.fontSecondary
        elide: Text.ElideRight
    }
}
