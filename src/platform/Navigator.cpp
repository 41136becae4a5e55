#include "Navigator.h"

#include "PopUp.h"
#include "UiHost.h"
#include "records/ViewData.h"

#include <QGuiApplication>
#include <QPointer>
#include <QStyleHints>
#include <QTimer>

namespace {
QPointer<Navigator> g_current;
}

Navigator::Navigator(Factory firstView, UiHost *host, QObject *parent)
    : QObject(parent), m_firstView(std::move(firstView)), m_host(host)
{
    g_current = this;
    m_inputHold.setSingleShot(true);
    connect(&m_inputHold, &QTimer::timeout, this, &Navigator::releaseInput);
}

Navigator::~Navigator()
{
    for (View *view : std::as_const(m_views))
        UiObject::dispose(view);
    m_views.clear();
}

Navigator *Navigator::current()
{
    return g_current;
}

void Navigator::start()
{
    View *first = m_firstView();
    pushView(first, nullptr, Transition::None);
}

void Navigator::pushView(View *view, ViewData *data, Transition transition)
{
    view->setParent(this);
    view->data = data;
    m_views.append(view);
    Q_EMIT activeViewChanged();
    m_host->showView(view, transition);
}

View *Navigator::activeView() const
{
    return m_views.isEmpty() ? nullptr : m_views.last();
}

void Navigator::popTop()
{
    View *top = m_views.takeLast();
    m_host->removeTopView();
    top->deleteLater(); // with its visual; the caller may be one of its handlers
    Q_EMIT activeViewChanged();
}

void Navigator::popToFirstView()
{
    m_host->removeAllViews();
    for (View *view : std::as_const(m_views))
        view->deleteLater();
    m_views.clear();
    // Views on their way out may still touch the old data until they are gone.
    QTimer::singleShot(0, this, [old = std::move(m_session)] { Q_UNUSED(old); });
    m_session.reset();
    start();
}

void Navigator::back()
{
    View *top = activeView();
    if (!top)
        return quit();
    // Pop-ups belong to the view that was active when they opened.
    const QList<PopUp *> popUps = top->findChildren<PopUp *>();
    for (auto it = popUps.crbegin(); it != popUps.crend() && !top->backKeyOverPopUps(); ++it) {
        if ((*it)->isOpen())
            return (*it)->backKeyPressed();
    }
    if (top->menuOpen())
        return top->closeViewMenu();
    if (top->backKeyPressed())
        return;
    // Below the first screen there is only the empty start view.
    if (m_views.size() > 2)
        popTop();
    else
        quit();
}

void Navigator::holdInput()
{
    m_inputHold.start(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    Q_EMIT inputHeldChanged();
}

void Navigator::releaseInput()
{
    m_inputHold.stop();
    Q_EMIT inputHeldChanged();
}

void Navigator::quit()
{
    Q_EMIT quitting();
    m_host->quit();
}

ViewData *Navigator::newSession()
{
    if (m_session)
        QTimer::singleShot(0, this, [old = m_session] { Q_UNUSED(old); });
    m_session = std::make_shared<ViewData>();
    return m_session.get();
}
