/*
 * Picks the word indices a true-or-false question offers.
 */
#include "testler/YesNoService.h"

#include "main/helper/diziHelper.h"

QList<int> YesNoService::yesnosiklari(int index, int size)
{
    if (index < 0 || index >= size)
        return {};
    QList<int> candidates;
    if (index == size - 1)
        candidates = {index - 1, index - 2};
    else if (index == 0)
        candidates = {1, 2};
    else
        candidates = {index - 1, index + 1};
    // With size 2 and index 1 the candidates are 0 and -1; only 0 stays, and the asked index joins
    // it.
    candidates.removeIf([size](int i) { return i < 0 || i >= size; });
    candidates.append(index);
    return diziHelper::shuffle(candidates);
}
