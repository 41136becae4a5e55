#include "QmlHost.h"

#include "PopUp.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

QmlHost::QmlHost(QQmlEngine *engine, QQuickWindow *window, QObject *parent)
    : UiHost(parent), m_engine(engine), m_window(window)
{
}

QmlHost::~QmlHost()
{
    qDeleteAll(m_components);
}

QQmlComponent *QmlHost::component(const QString &uiPath)
{
    QQmlComponent *&c = m_components[uiPath];
    if (!c)
        c = new QQmlComponent(m_engine, QUrl(QStringLiteral("qrc:/Tolvinar/") + uiPath),
                              QQmlComponent::PreferSynchronous);
    return c;
}

QQuickItem *QmlHost::createVisual(const QString &uiPath, QObject *logic, QQuickItem *parent)
{
    QQmlComponent *c = component(uiPath);
    QObject *object = c->createWithInitialProperties(
        {{QStringLiteral("view"), QVariant::fromValue<QObject *>(logic)}});
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        qWarning("%s: %s", qPrintable(uiPath), qPrintable(c->errorString()));
        delete object;
        return nullptr;
    }
    if (parent)
        item->setParentItem(parent);
    return item;
}

void QmlHost::showView(View *view, Transition transition)
{
    QQuickItem *item = createVisual(view->uiPath(), view);
    m_items.append(item);
    if (item) {
        view->setVisual(item);
        QMetaObject::invokeMethod(m_window, "pushItem", Q_ARG(QVariant, QVariant::fromValue(item)),
                                  Q_ARG(QVariant, int(transition)));
    }
    view->notifyCreationComplete();
}

void QmlHost::removeTopView()
{
    if (m_items.isEmpty())
        return;
    QPointer<QQuickItem> item = m_items.takeLast();
    QMetaObject::invokeMethod(m_window, "popItem");
    if (item)
        item->deleteLater();
}

void QmlHost::removeAllViews()
{
    QMetaObject::invokeMethod(m_window, "clearItems");
    for (const QPointer<QQuickItem> &item : std::as_const(m_items)) {
        if (item)
            item->deleteLater();
    }
    m_items.clear();
}

void QmlHost::showPopUp(PopUp *popup)
{
    Q_UNUSED(popup);
}

void QmlHost::hidePopUp(PopUp *popup)
{
    popup->leftScreen();
}

void QmlHost::quit()
{
    QCoreApplication::quit();
}
