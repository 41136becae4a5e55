#include "QmlHost.h"

#include "PopUp.h"
#include "ScreenComponent.h"
#include "ShippedPictures.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

QmlHost::QmlHost(QQmlEngine *engine, QQuickWindow *window, QObject *parent)
    : UiHost(parent), m_engine(engine), m_window(window)
{
    if (!m_engine->imageProvider(ShippedPictures::providerId))
        m_engine->addImageProvider(ShippedPictures::providerId, new ShippedPictures);
    // Pop-ups keep their fractions of the window whatever its size.
    connect(m_window, &QWindow::widthChanged, this, &QmlHost::placePopUps);
    connect(m_window, &QWindow::heightChanged, this, &QmlHost::placePopUps);
}

QmlHost::~QmlHost()
{
    qDeleteAll(m_preparing);
    qDeleteAll(m_components);
}

void QmlHost::prepare(const QStringList &uiPaths)
{
    for (const QString &uiPath : uiPaths) {
        if (!uiPath.isEmpty() && !m_components.contains(uiPath) && !m_preparing.contains(uiPath) &&
            !m_toPrepare.contains(uiPath))
            m_toPrepare.append(uiPath);
    }
    prepareNext();
}

// One at a time: the loader thread serves its requests in turn, so a file
// asked for beside the next would be finished only after part of the next's
// work, and the visual wanted first would wait for both.
void QmlHost::prepareNext()
{
    while (!m_compiling && !m_toPrepare.isEmpty()) {
        const QString uiPath = m_toPrepare.takeFirst();
        auto *c = new QQmlComponent(m_engine, QUrl(QStringLiteral("qrc:/Tolvinar/") + uiPath),
                                    QQmlComponent::Asynchronous);
        m_preparing.insert(uiPath, c);
        if (!c->isLoading())
            continue;
        m_compiling = c;
        connect(c, &QQmlComponent::statusChanged, this, [this, c] {
            if (m_compiling == c && !c->isLoading()) {
                m_compiling = nullptr;
                prepareNext();
            }
        });
    }
}

QQmlComponent *QmlHost::component(const QString &uiPath)
{
    QQmlComponent *&c = m_components[uiPath];
    if (!c) {
        // One still compiling is finished here, on this thread's wait.
        c = new QQmlComponent(m_engine, QUrl(QStringLiteral("qrc:/Tolvinar/") + uiPath),
                              QQmlComponent::PreferSynchronous);
        m_toPrepare.removeOne(uiPath);
        QQmlComponent *prepared = m_preparing.take(uiPath);
        delete prepared;
        if (prepared && prepared == m_compiling) {
            m_compiling = nullptr;
            prepareNext();
        }
    }
    return c;
}

QObject *QmlHost::create(const QString &uiPath, QObject *logic, QQuickItem *parent)
{
    QQmlComponent *c = component(uiPath);
    QObject *object = nullptr;
    if (c->isReady()) {
        // In its area before it completes: its texts are laid out once, at
        // their size, not first at none.
        object = c->beginCreate(m_engine->rootContext());
        if (object) {
            c->setInitialProperties(
                object, {{QStringLiteral("view"), QVariant::fromValue<QObject *>(logic)}});
            if (auto *item = qobject_cast<QQuickItem *>(object); item && parent)
                item->setParentItem(parent);
            c->completeCreate();
        }
    }
    if (object) {
        // Its C++ half owns it (UiObject), never the JavaScript collector.
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    } else {
        const QList<QQmlError> errors = c->errors();
        if (errors.isEmpty())
            qWarning("%s: not made (status %d)", qPrintable(uiPath), int(c->status()));
        for (const QQmlError &error : errors)
            qWarning("%s: %s", qPrintable(uiPath), qPrintable(error.toString()));
    }
    return object;
}

QQuickItem *QmlHost::createVisual(const QString &uiPath, QObject *logic, QQuickItem *parent)
{
    QObject *object = create(uiPath, logic, parent);
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        if (object)
            qWarning("%s: not a visual item", qPrintable(uiPath));
        delete object;
        return nullptr;
    }
    if (parent)
        item->setParentItem(parent);
    return item;
}

void QmlHost::showView(View *view, Transition transition)
{
    if (QQuickItem *item = createVisual(view->uiPath(), view)) {
        view->setVisual(item);
        Q_EMIT viewShown(item, transition);
    }
    view->notifyCreationComplete();
}

// The views' visuals go with the views, which the navigator drops.
void QmlHost::removeTopView()
{
    Q_EMIT topViewRemoved();
}

void QmlHost::removeAllViews()
{
    Q_EMIT allViewsRemoved();
}

QSizeF QmlHost::windowSize() const
{
    return m_window->size();
}

void QmlHost::placePopUps()
{
    for (PopUp *popup : std::as_const(m_popups)) {
        if (popup->isOpen())
            popup->center();
    }
}

void QmlHost::showPopUp(PopUp *popup)
{
    // The visual is a Controls Popup (not an item): made with the logic as
    // its "view", opened modally on the next turn, after show has returned
    // and the creation-complete step has run. It is placed in the window, not
    // in its owner's visual: a view's transition turns, slides and clips
    // that item, and a pop-up placed in it would move and be cut with it.
    QObject *visual = create(popup->uiPath(), popup);
    if (!visual) {
        // Nothing to show: the pop-up still completes, then closes without
        // commit, so its owner is lit again and whoever waits hears the end.
        QTimer::singleShot(0, popup, [popup] {
            popup->notifyCreationComplete();
            popup->close(false);
        });
        return;
    }
    popup->setVisual(visual);
    visual->setProperty("parent", QVariant::fromValue<QObject *>(m_window->contentItem()));
    m_popups.append(popup);
    connect(popup, &QObject::destroyed, this, [this, popup] { m_popups.removeOne(popup); });
    QTimer::singleShot(0, popup, [popup, visual = QPointer<QObject>(visual)] {
        popup->notifyCreationComplete();
        if (visual && popup->isOpen())
            popup->setOnScreen(true);
    });
}

void QmlHost::hidePopUp(PopUp *popup)
{
    QObject *visual = popup->visual();
    const bool shown = visual && visual->property("visible").toBool();
    popup->setOnScreen(false);
    if (!shown)
        popup->leftScreen(); // never appeared: it has left already
    // else its visual's onClosed reports leftScreen()
}

void QmlHost::showComponent(ScreenComponent *component, QObject *area)
{
    auto *parent = qobject_cast<QQuickItem *>(area);
    if (QQuickItem *item = createVisual(component->uiPath(), component, parent))
        component->setVisual(item);
    component->notifyCreationComplete();
}

void QmlHost::quit()
{
    QCoreApplication::quit();
}
