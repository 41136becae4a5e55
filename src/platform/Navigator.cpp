#include "Navigator.h"

#include "UiHost.h"
#include "records/ViewData.h"

#include <QPointer>
#include <QTimer>

namespace {
QPointer<Navigator> g_current;
}

Navigator::Navigator(Factory firstView, UiHost *host, QObject *parent)
    : QObject(parent), m_firstView(std::move(firstView)), m_host(host)
{
    g_current = this;
}

Navigator::~Navigator()
{
    qDeleteAll(m_views);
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
    top->deleteLater(); // the caller may be one of its handlers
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
    if (top && top->backKeyPressed())
        return;
    if (m_views.size() > 1)
        popTop();
    else
        quit();
}

void Navigator::quit()
{
    m_host->quit();
}

ViewData *Navigator::newSession()
{
    if (m_session)
        QTimer::singleShot(0, this, [old = m_session] { Q_UNUSED(old); });
    m_session = std::make_shared<ViewData>();
    return m_session.get();
}
