#pragma once

#include <QCoreApplication>
#include <QEvent>

// Runs what is already queued (zero timers, queued calls, posted events and
// deferred deletes), without waiting for time to pass: a reaction that is
// queued, and must not come, has come by then.
inline void runQueued()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}
