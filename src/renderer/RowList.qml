import QtQuick

// A list whose rows report a tap by the list's signal: the renderers' rows
// reach it typed through ListView.view.
ListView {
    signal rowTapped(int index)
}
