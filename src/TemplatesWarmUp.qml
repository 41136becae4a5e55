import QtQml
import QtQuick.Templates as T

// Loaded, never made: its import brings the control templates in while the
// first screen sits idle, instead of on the first tap that opens a screen
// built on them.
QtObject {
    property T.Control control: null
}
