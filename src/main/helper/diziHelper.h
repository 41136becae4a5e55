#pragma once

#include "main/helper/Random.h"
#include <QList>

// Shuffling of option sets and tiles. Holds no state.
class diziHelper {
public:
    // A new list with the same items (duplicates keep their count) in a
    // uniformly random order; the given list is left as it was.
    template <typename T> static QList<T> shuffle(const QList<T> &items)
    {
        QList<T> out = items;
        // Fisher-Yates: every one of the n! orders has the same chance.
        for (qsizetype i = out.size() - 1; i > 0; --i) {
            const qsizetype j = qsizetype(Random::generator()->bounded(quint64(i) + 1));
            if (j != i)
                out.swapItemsAt(i, j);
        }
        return out;
    }
};
