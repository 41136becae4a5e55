#include "UiDriver.h"

#include "FreshDevice.h"

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

namespace UiDriver {

static QQuickItem *findIn(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name && item->isVisible())
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *hit = findIn(child, name))
            return hit;
    }
    return nullptr;
}

QQuickItem *find(QQuickWindow *window, const QString &objectName)
{
    return findIn(window->contentItem(), objectName);
}

bool click(QQuickWindow *window, const QString &objectName)
{
    // As a learner would: not within a double tap of the previous tap.
    if (!QTest::qWaitFor([&] { return find(window, QStringLiteral("inputHold")) == nullptr; }))
        return false;
    QQuickItem *item = find(window, objectName);
    if (!item || !item->isEnabled())
        return false;
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    return true;
}

static void collect(QQuickItem *item, QList<QQuickItem *> &out)
{
    out.append(item);
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        collect(child, out);
}

bool settled(QQuickWindow *window)
{
    QList<QQuickItem *> items;
    collect(window->contentItem(), items);
    for (QQuickItem *item : std::as_const(items)) {
        if (item->inherits("QQuickStackView") && item->property("busy").toBool())
            return false;
        // A pop-up's item sits in the overlay, owned by its pop-up, which is
        // visible from the start of its enter transition but opened only once
        // it has ended; while it closes it is visible and no longer opened.
        QObject *popup = item->parent();
        if (item->inherits("QQuickPopupItem") && popup && popup->inherits("QQuickPopup") &&
            popup->property("visible").toBool() && !popup->property("opened").toBool())
            return false;
    }
    return true;
}

bool imagesLoaded(QQuickWindow *window)
{
    QList<QQuickItem *> items;
    collect(window->contentItem(), items);
    constexpr int loading = 2; // Image.Loading
    for (QQuickItem *item : std::as_const(items)) {
        if (item->isVisible() && item->inherits("QQuickImageBase") &&
            item->property("status").toInt() == loading)
            return false;
    }
    return true;
}

bool waitFrame(QQuickWindow *window, int timeoutMs)
{
    QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    window->update();
    return swapped.wait(timeoutMs);
}

bool waitSettled(QQuickWindow *window, int timeoutMs)
{
    return QTest::qWaitFor([&] { return settled(window); }, timeoutMs) &&
           waitFrame(window, timeoutMs);
}

QString screenshot(QQuickWindow *window, const QString &name)
{
    if (!waitSettled(window))
        qWarning("screenshot %s: the window did not settle", qPrintable(name));
    const QString dir = testOutputFolder() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    const QString path = dir + u'/' + name + QStringLiteral(".png");
    window->grabWindow().save(path);
    return path;
}

} // namespace UiDriver
