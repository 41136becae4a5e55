#pragma once

// What the programs the start-up benchmark starts print about themselves.

#include <QByteArray>
#include <QFile>

#include <chrono>
#include <cstdio>

// The monotonic clock in nanoseconds, the same in every process, so a child
// can time itself from the moment its parent started it.
inline long long monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Milliseconds since the parent started this process (BENCH_T0 in ns).
inline double msSinceStarted()
{
    return double(monotonicNs() - qgetenv("BENCH_T0").toLongLong()) / 1e6;
}

// Peak resident set so far (VmHWM), in kB; -1 when unreadable.
inline long peakRssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

inline void report(const char *what, double value)
{
    std::printf("%s %.3f\n", what, value);
    std::fflush(stdout);
}
