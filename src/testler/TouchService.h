#pragma once

#include "records/records.h"

#include <QList>

// The options of the touch and pop-quiz exercises. Holds no state.
class TouchService {
public:
    // The asked word and the other words of its group of four (indices
    // g..g+3, g = index - index % 4), shuffled. Only words of the package
    // are used: when the package ends inside the group (a package of other
    // than 40 words) the group is moved back to end with the package, so
    // there are min(4, size) options; an index outside the package gives
    // no options.
    static QList<qevObject> makeTouch(const QList<qevObject> &paket, int index);

    // The first index of the options' window (without the shuffle).
    static int groupStart(int index, int size);
};
