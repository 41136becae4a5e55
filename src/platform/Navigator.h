#pragma once

#include "Stage.h"
#include "View.h"

#include <QList>
#include <QObject>

#include <functional>
#include <memory>

struct ViewData;
class UiHost;

// The view stack. Owns the views and the session's view data; the QML
// StackView mirrors it through the UI host.
class Navigator : public Stage {
    Q_OBJECT
public:
    using Factory = std::function<View *()>;

    Navigator(Factory firstView, UiHost *host, QObject *parent = nullptr);
    ~Navigator() override;

    // The navigator an object belongs to: the first up its object tree.
    static Navigator *of(QObject *object) { return qobject_cast<Navigator *>(Stage::of(object)); }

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

    // A new session's view data, owned here until the next return to the first view.
    ViewData *newSession();
    ViewData *session() const { return m_session.get(); }

Q_SIGNALS:
    void quitting(); // before the host ends the application

private:
    void popTop();

    Factory m_firstView;
    std::shared_ptr<ViewData> m_session;
};
