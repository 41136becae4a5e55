/*
 * Runs a function once, after a window's next frame or after a timeout, whichever comes first.
 * Both roads call copies of one closure that share a flag, so the later one does nothing.
 */
#include "Frames.h"

#include <QQuickWindow>
#include <QTimer>

#include <memory>
#include <utility>

namespace Frames {

void runAfterNextFrame(QQuickWindow *window, QObject *context, std::function<void()> f,
                       int fallbackMs)
{
    auto done = std::make_shared<bool>(false);
    auto once = [done, f = std::move(f)] {
        if (!std::exchange(*done, true))
            f();
    };
    // Held by pointer because the slot needs the connection before connect() has returned it.
    auto swapped = std::make_shared<QMetaObject::Connection>();
    // Queued: the frame's own work ends before f starts.
    *swapped = QObject::connect(
        window, &QQuickWindow::frameSwapped, context,
        [swapped, once] {
            QObject::disconnect(*swapped);
            once();
        },
        Qt::QueuedConnection);
    if (fallbackMs >= 0)
        QTimer::singleShot(fallbackMs, context, once);
}

} // namespace Frames
