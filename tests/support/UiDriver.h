#pragma once

#include <QString>

class QQuickItem;
class QQuickWindow;

// Drives a real window offscreen: finds controls by objectName, clicks them,
// waits for the scene to settle, saves screenshots.
namespace UiDriver {
QQuickItem *find(QQuickWindow *window, const QString &objectName);
// Clicks the visible, enabled control with that name; false when there is
// none. A control a finger could not reach fails the test: its centre
// outside the window or outside a clipping parent, or a modal pop-up over it.
bool click(QQuickWindow *window, const QString &objectName);
// Why a finger could not tap the item's centre; empty when it could.
QString whyNotClickable(QQuickWindow *window, QQuickItem *item);
// The item's whole rectangle lies within the window.
bool insideWindow(QQuickWindow *window, QQuickItem *item);
// No stack transition runs and no pop-up is opening or closing.
bool settled(QQuickWindow *window);
// No visible image is still loading.
bool imagesLoaded(QQuickWindow *window);
// Waits until the window has drawn and swapped a new frame (items are
// polished by then); false on timeout.
bool waitFrame(QQuickWindow *window, int timeoutMs = 5000);
// Waits until the window is settled and has swapped a frame since; false on
// timeout.
bool waitSettled(QQuickWindow *window, int timeoutMs = 5000);
// Waits for the window to settle, then saves <output>/screenshots/<name>.png.
QString screenshot(QQuickWindow *window, const QString &name);
} // namespace UiDriver
