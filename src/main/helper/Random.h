#pragma once

#include <QRandomGenerator>

// The one source of chance for what the learner is asked (draws, orders,
// shuffles). Unseeded it is Qt's global generator; a test seeds it to get
// one known sequence, so a case that needs every outcome sees each of them
// on every run.
namespace Random {

QRandomGenerator *generator();

// From now on, in this thread, the sequence of the given seed.
void seed(quint32 seed);

} // namespace Random
