#pragma once

#include "View.h"

#include <QList>
#include <QObject>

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

    Q_INVOKABLE void back(); // the device's back key
    Q_INVOKABLE void quit();

    View *activeView() const;
    int depth() const { return int(m_views.size()); }
    QList<View *> views() const { return m_views; }
    UiHost *host() const { return m_host; }

    // A new session's view data, owned here until the next return to the first view.
    ViewData *newSession();
    ViewData *session() const { return m_session.get(); }

Q_SIGNALS:
    void activeViewChanged();

private:
    void popTop();

    Factory m_firstView;
    UiHost *m_host;
    QList<View *> m_views;
    std::shared_ptr<ViewData> m_session;
};
