#pragma once

#include "records/records.h"

#include <QList>

// Random numbers in a closed range, the level points of a word package and
// whole percentages. Holds no state; the functions are static so a caller can
// use them through its own instance or directly.
class Math_Helper {
public:
    // floor(min + r * (max + 1 - min)) with r uniform in [0, 1): for whole
    // min <= max, each whole number from min to max equally likely.
    static double randomNumberRange(double min, double max);
    static int randomIntRange(double min, double max);

    // levelpoint = sum of successpoint; iscomplate = 1 only at exactly LevelObj::fullMark.
    // Every other field keeps its default.
    static LevelObj puanHesapla(const QList<qevObject> &words);

    // part * 100 / whole, truncated toward zero; 0 when whole is 0.
    static int yuzdeHesapla(int part, int whole);
};
