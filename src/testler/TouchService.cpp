/*
 * Picks up to four neighbouring words as an exercise's options.
 */
#include "testler/TouchService.h"

#include "main/helper/diziHelper.h"

#include <algorithm>

int TouchService::groupStart(int index, int size)
{
    const int g = index - index % 4;
    // Size 10, index 9: g is 8 and moves back to 6; with size 3, max keeps it at 0.
    return std::max(0, std::min(g, size - 4));
}

QList<qevObject> TouchService::makeTouch(const QList<qevObject> &paket, int index)
{
    const int size = int(paket.size());
    if (index < 0 || index >= size)
        return {};
    const int g = groupStart(index, size);
    return diziHelper::shuffle(paket.mid(g, std::min(4, size - g)));
}
