#pragma once

#include <QList>

// The candidates of the true-or-false exercise. Holds no state.
class YesNoService {
public:
    // The asked index and its two neighbours (1 and 2 for the first word,
    // the two before it for the last, else index - 1 and index + 1),
    // shuffled. size is the package's length (a level has 40): neighbours
    // outside it are left out, and an index outside it gives no candidates.
    static QList<int> yesnosiklari(int index, int size = 40);
};
