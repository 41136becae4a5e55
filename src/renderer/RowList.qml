import QtQuick

// A list whose rows report a tap by the list's signal. One handler serves
// every row, so a row has no handler of its own to make. The row under the
// finger is told by its `pressed`, which every row declares: a row reading
// this list's members would run as script at each row's making.
ListView {
    id: list
    signal rowTapped(int index)
    readonly property int pressedIndex: tap.pressed ? rowAt(tap.point.position) : -1
    property var pressedRow: null

    onPressedIndexChanged: {
        if (pressedRow)
            pressedRow.pressed = false
        pressedRow = pressedIndex >= 0 ? itemAtIndex(pressedIndex) : null
        if (pressedRow)
            pressedRow.pressed = true
    }

    function rowAt(position: point): int {
        const p = list.contentItem.mapFromItem(tap.parent, position.x, position.y)
        return list.indexAt(p.x, p.y)
    }

    TapHandler {
        id: tap
        onTapped: (eventPoint) => {
            const index = list.rowAt(eventPoint.position)
            if (index >= 0)
                list.rowTapped(index)
        }
    }
}
