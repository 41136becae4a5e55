#include "Navigator.h"

#include "PopUp.h"
#include "UiHost.h"
#include "records/ViewData.h"

#include <QTimer>

Navigator::Navigator(Factory firstView, UiHost *host, QObject *parent)
    : Stage(host, parent), m_firstView(std::move(firstView))
{
}

Navigator::~Navigator()
{
    for (View *view : std::as_const(m_views))
        UiObject::dispose(view);
    m_views.clear();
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
    // The menu opening or closing changes what is under the finger: a
    // double tap on its button must not close it again, a second tap on an
    // entry must not reach the row below.
    connect(view, &View::menuToggled, this, &Navigator::holdInput);
    m_views.append(view);
    Q_EMIT activeViewChanged();
    host()->showView(view, transition);
}

Navigator *View::navigator() const
{
    return qobject_cast<Navigator *>(parent()); // the navigator that pushed it owns it
}

void Navigator::popTop()
{
    View *top = m_views.takeLast();
    host()->removeTopView();
    top->deleteLater(); // with its visual; the caller may be one of its handlers
    Q_EMIT activeViewChanged();
}

void Navigator::popToFirstView()
{
    host()->removeAllViews();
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

void Navigator::quit()
{
    Q_EMIT quitting();
    host()->quit();
}

ViewData *Navigator::newSession()
{
    if (m_session)
        QTimer::singleShot(0, this, [old = m_session] { Q_UNUSED(old); });
    m_session = std::make_shared<ViewData>();
    return m_session.get();
}
