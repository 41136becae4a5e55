#include "main/helper/Math_Helper.h"

#include "main/helper/Random.h"

#include <algorithm>
#include <cmath>

double Math_Helper::randomNumberRange(double min, double max)
{
    const double r = Random::generator()->generateDouble();
    double value = std::floor(min + r * (max + 1 - min));
    // For r just below 1 the sum can round up to max + 1 itself, one past the
    // range; the formula's true results never exceed ceil(max).
    if (min <= max)
        value = std::min(value, std::ceil(max));
    return value;
}

int Math_Helper::randomIntRange(double min, double max)
{
    return static_cast<int>(randomNumberRange(min, max));
}

LevelObj Math_Helper::puanHesapla(const QList<qevObject> &words)
{
    int sum = 0;
    for (const qevObject &word : words)
        sum += word.successpoint;
    LevelObj level;
    level.levelpoint = sum;
    level.iscomplate = sum == LevelObj::fullMark ? 1 : 0;
    return level;
}

int Math_Helper::yuzdeHesapla(int part, int whole)
{
    if (whole == 0)
        return 0;
    return static_cast<int>(std::trunc(double(part) * 100.0 / double(whole)));
}
