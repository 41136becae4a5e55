import QtQuick

// A list whose rows report a tap by the list's signal. One handler serves
// every row, so a row has no handler of its own to make; a row shows itself
// pressed while its index is pressedIndex.
ListView {
    id: list
    signal rowTapped(int index)
    readonly property int pressedIndex: tap.pressed ? rowAt(tap.point.position) : -1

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
