#pragma once

#include "View.h"

#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

struct ViewData;
class UiHost;

// The view stack. Owns the views and the session's view data; the QML
// StackView mirrors it through the UI host.
class Navigator : public QObject {
    Q_OBJECT
    Q_PROPERTY(View *activeView READ activeView NOTIFY activeViewChanged)
    Q_PROPERTY(int depth READ depth NOTIFY activeViewChanged)
    // True for a double tap's length after a tap that changed what is under
    // the finger (the view menu opened or closed): the window swallows
    // touches meanwhile, so one tap makes one action.
    Q_PROPERTY(bool inputHeld READ inputHeld NOTIFY inputHeldChanged)
public:
    using Factory = std::function<View *()>;

    Navigator(Factory firstView, UiHost *host, QObject *parent = nullptr);
    ~Navigator() override;

    // The application's navigator (the last one made). Pop-ups open over the
    // active view and are made without an owner by whoever shows them (a
    // view, a panel, a service), so this is how they find it; views use
    // View::navigator(), their owner.
    static Navigator *current();

    void start(); // creates and shows the first view

    template <class V> V *push(ViewData *data, Transition transition = Transition::Default)
    {
        auto *view = new V();
        pushView(view, data, transition);
        return view;
    }
    void pushView(View *view, ViewData *data, Transition transition);

    // Drops every view and the session, then creates the first view anew.
    void popToFirstView();

    // The device's back key: closes the top pop-up or the view menu if one
    // is open, else lets the view handle it, else pops; the first screen
    // above the start view quits instead of uncovering it.
    Q_INVOKABLE void back();
    Q_INVOKABLE void quit();

    View *activeView() const;
    int depth() const { return int(m_views.size()); }
    QList<View *> views() const { return m_views; }
    UiHost *host() const { return m_host; }

    // A new session's view data, owned here until the next return to the first view.
    ViewData *newSession();
    ViewData *session() const { return m_session.get(); }

    bool inputHeld() const { return m_inputHold.isActive(); }
    void holdInput();

public Q_SLOTS:
    void releaseInput();

Q_SIGNALS:
    void activeViewChanged();
    void inputHeldChanged();
    void quitting(); // before the host ends the application

private:
    void popTop();

    Factory m_firstView;
    UiHost *m_host;
    QList<View *> m_views;
    std::shared_ptr<ViewData> m_session;
    QTimer m_inputHold;
};
