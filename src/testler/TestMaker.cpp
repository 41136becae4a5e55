/*
 * Reads a level's words once, then picks the type and word of a question. sec() draws a random
 * index, and soruSec() swaps it for the first word with fewer points, if there is one.
 */
#include "testler/TestMaker.h"

#include "main/database/SqLite.h"
#include "main/helper/Math_Helper.h"
#include "records/ViewData.h"

#include <utility>

TestMaker::TestMaker(const ViewData &data)
{
    dbGuard([&] {
        SqLite db;
        m_paket = db.getWordsResult(data);
    });
}

TestMaker::TestMaker(SqLite &db, const ViewData &data)
{
    dbGuard([&] { m_paket = db.getWordsResult(data); });
}

TestMaker::TestMaker(QList<qevObject> paket) : m_paket(std::move(paket)) {}

TestMaker::Result TestMaker::sec(const QString &code) const
{
    Result r;
    // The bounds 0 and 3 are the first and last index of TestTypes and must change with it.
    r.soruType = code == QLatin1String(GameTypes::genius)
                     ? TestTypes.at(Math_Helper::randomIntRange(0, 3))
                     : code;
    // The draw covers the words that exist (a level has 40), so no index
    // outside the package is ever read.
    r.secilen = m_paket.isEmpty()
                    ? 0
                    : soruSec(m_paket, Math_Helper::randomIntRange(0, double(m_paket.size() - 1)));
    r.paket = m_paket;
    return r;
}

int TestMaker::soruSec(const QList<qevObject> &paket, int d)
{
    // An index outside the package is clamped to the nearest end and not swapped for a weaker
    // word.
    if (d < 0 || d >= paket.size())
        return paket.isEmpty() ? 0 : qBound(0, d, int(paket.size() - 1));
    const int weaker = dahakucuguVarmi(paket, d);
    return weaker >= 0 ? weaker : d;
}

int TestMaker::dahakucuguVarmi(const QList<qevObject> &paket, int d)
{
    if (d < 0 || d >= paket.size())
        return -1;
    const int drawn = paket.at(d).successpoint;
    for (int i = 0; i < paket.size(); ++i) {
        // The first weaker word wins, not the weakest: points 3, 1, 0 with d = 0 give index 1.
        if (paket.at(i).successpoint < drawn)
            return i;
    }
    return -1;
}
