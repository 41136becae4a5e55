#include "main/helper/Random.h"

namespace {
// Per thread: a seeded generator is not safe to share, and a seed one test
// thread sets must not reach another.
thread_local QRandomGenerator *t_seeded = nullptr;
} // namespace

namespace Random {

QRandomGenerator *generator()
{
    return t_seeded ? t_seeded : QRandomGenerator::global();
}

void seed(quint32 seed)
{
    static thread_local QRandomGenerator seeded;
    seeded.seed(seed);
    t_seeded = &seeded;
}

} // namespace Random
