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

static void collect(QQuickItem *item, QList<QQuickItem *> &out)
{
    out.append(item);
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        collect(child, out);
}

// The item of the top-most open modal pop-up, or null. Pop-up items are
// siblings in the window's overlay: the later one of equal z is on top.
static QQuickItem *topModalPopUp(QQuickWindow *window)
{
    QList<QQuickItem *> items;
    collect(window->contentItem(), items);
    QQuickItem *top = nullptr;
    for (QQuickItem *item : std::as_const(items)) {
        QObject *popup = item->parent();
        if (!item->inherits("QQuickPopupItem") || !popup || !popup->inherits("QQuickPopup") ||
            !popup->property("visible").toBool() || !popup->property("modal").toBool())
            continue;
        if (!top || item->z() >= top->z())
            top = item;
    }
    return top;
}

QString whyNotClickable(QQuickWindow *window, QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    const QRectF inWindow(QPointF(0, 0), QSizeF(window->size()));
    if (!inWindow.contains(centre))
        return QStringLiteral("its centre (%1, %2) lies outside the %3 x %4 window")
            .arg(centre.x())
            .arg(centre.y())
            .arg(window->width())
            .arg(window->height());
    // A list or other clipping group hides what lies outside it.
    for (QQuickItem *up = item->parentItem(); up; up = up->parentItem()) {
        if (up->clip() && !up->mapRectToScene(up->boundingRect()).contains(centre))
            return QStringLiteral("its centre lies outside the clipping %1 \"%2\"")
                .arg(QString::fromLatin1(up->metaObject()->className()), up->objectName());
    }
    if (QQuickItem *modal = topModalPopUp(window); modal && !modal->isAncestorOf(item))
        return QStringLiteral("a modal pop-up covers it");
    return {};
}

bool click(QQuickWindow *window, const QString &objectName)
{
    // As a learner would: not within a double tap of the previous tap, and
    // not at a control still sliding or turning in.
    if (!QTest::qWaitFor([&] { return find(window, QStringLiteral("inputHold")) == nullptr; }))
        return false;
    (void)QTest::qWaitFor([&] { return settled(window); });
    QQuickItem *item = find(window, objectName);
    if (!item || !item->isEnabled())
        return false;
    // A finger cannot reach it: the test is wrong, or the screen is.
    if (const QString why = whyNotClickable(window, item); !why.isEmpty()) {
        // Once per test and control: callers that wait for a click retry it.
        static QString lastRefused;
        const QString refused = QString::fromLatin1(QTest::currentTestFunction()) + u'/' +
                                QString::fromLatin1(QTest::currentDataTag()) + u'/' + objectName;
        if (refused != lastRefused)
            QTest::qFail(qPrintable(QStringLiteral("cannot click %1: %2").arg(objectName, why)),
                         __FILE__, __LINE__);
        lastRefused = refused;
        return false;
    }
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    return true;
}

bool insideWindow(QQuickWindow *window, QQuickItem *item)
{
    const QRectF inWindow(QPointF(0, 0), QSizeF(window->size()));
    return inWindow.contains(item->mapRectToScene(item->boundingRect()));
}

// The window's view stack, a QML type of the module.
static bool isViewStack(const QQuickItem *item)
{
    return QByteArray(item->metaObject()->className()).startsWith("ViewStack_QMLTYPE_");
}

bool settled(QQuickWindow *window)
{
    QList<QQuickItem *> items;
    collect(window->contentItem(), items);
    for (QQuickItem *item : std::as_const(items)) {
        if (isViewStack(item) && item->property("busy").toBool())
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
