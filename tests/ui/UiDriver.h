#pragma once

#include <QString>

class QQuickItem;
class QQuickWindow;

// Drives a real window offscreen: finds controls by objectName, clicks them,
// saves screenshots.
namespace UiDriver {
QQuickItem *find(QQuickWindow *window, const QString &objectName);
// Clicks the visible control with that name; false when there is none.
bool click(QQuickWindow *window, const QString &objectName);
// Waits for the scene to settle, then saves <output>/screenshots/<name>.png.
QString screenshot(QQuickWindow *window, const QString &name);
} // namespace UiDriver
