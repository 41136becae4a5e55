/*
 * Looks up visible items in a window by walking its item tree depth first, and acts on the hit as
 * a user would: a real mouse event at its centre, or a picture of what the window shows. click
 * goes through find, so a hidden control counts as absent.
 */
#include "UiDriver.h"

#include "FreshDevice.h"

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace UiDriver {

static QQuickItem *findIn(QQuickItem *item, const QString &name)
{
    // isVisible is also false when a parent is hidden. Of two visible items with one name, the
    // first in tree order wins.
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
    QQuickItem *item = find(window, objectName);
    if (!item || !item->isEnabled())
        return false;
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    return true;
}

QString screenshot(QQuickWindow *window, const QString &name)
{
    QTest::qWait(400); // let transitions end
    const QString dir = testOutputFolder() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    const QString path = dir + u'/' + name + QStringLiteral(".png");
    window->grabWindow().save(path);
    return path;
}

} // namespace UiDriver
