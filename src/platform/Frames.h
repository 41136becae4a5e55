#pragma once

#include <functional>

class QObject;
class QQuickWindow;

namespace Frames {
// Runs f once, on the turn after the window's next frame is out, or after
// fallbackMs should no frame come (never, when negative). Nothing runs once
// context is gone.
void runAfterNextFrame(QQuickWindow *window, QObject *context, std::function<void()> f,
                       int fallbackMs = -1);
} // namespace Frames
