#pragma once

#include "View.h"

#include <QList>
#include <QObject>
#include <QTimer>

class UiHost;

// What views and pop-ups see of the navigator: the UI host that shows them,
// the stack's active view (the one a pop-up opens over) and the input hold.
// A pop-up finds its stage up its opener's object tree, so it needs nothing
// of the navigator's own work (pushes, pops, the back key).
class Stage : public QObject {
    Q_OBJECT
    Q_PROPERTY(View *activeView READ activeView NOTIFY activeViewChanged)
    Q_PROPERTY(int depth READ depth NOTIFY activeViewChanged)
    // True for a double tap's length after a tap that changed what is under
    // the finger (a pop-up or the view menu opened or closed): the window
    // swallows touches meanwhile, so one tap makes one action.
    Q_PROPERTY(bool inputHeld READ inputHeld NOTIFY inputHeldChanged)
public:
    explicit Stage(UiHost *host, QObject *parent = nullptr);
    ~Stage() override;

    // The stage an object plays on: the first up its object tree from the
    // object itself (a view, anything a view holds, a pop-up shown over
    // one); null when none.
    static Stage *of(QObject *object);

    UiHost *host() const { return m_host; }
    View *activeView() const { return m_views.isEmpty() ? nullptr : m_views.last(); }
    int depth() const { return int(m_views.size()); }
    QList<View *> views() const { return m_views; }

    bool inputHeld() const { return m_inputHold.isActive(); }
    void holdInput();

public Q_SLOTS:
    void releaseInput();

Q_SIGNALS:
    void activeViewChanged();
    void inputHeldChanged();

protected:
    QList<View *> m_views; // the stack, the first view first

private:
    UiHost *m_host;
    QTimer m_inputHold;
};
