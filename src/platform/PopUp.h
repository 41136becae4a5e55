#pragma once

#include "UiObject.h"

#include <QPointer>

class Stage;
class View;

// Base of every modal pop-up. The rules of the family live here once: the
// opener (a view, or anything a view holds: a component, a panel, another
// pop-up) makes it as its child; at show the active view of the opener's
// stage becomes its owner, and its parent from then on; the owner is dimmed
// while the pop-up is open and back at opacity 1 before the close event
// reaches any listener; the pop-up is sized and placed by fractions of the owner in the window's
// coordinates, above the view stack; it is shown once, then dropped. Each
// pop-up class only gives its numbers and handlers. Its visual half is
// owned as every UiObject owns it.
class PopUp : public UiObject {
    Q_OBJECT
    Q_PROPERTY(qreal x READ x NOTIFY geometryChanged)
    Q_PROPERTY(qreal y READ y NOTIFY geometryChanged)
    Q_PROPERTY(qreal width READ width NOTIFY geometryChanged)
    Q_PROPERTY(qreal height READ height NOTIFY geometryChanged)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY openChanged)
    // Whether the visual is to be on the screen; written by the UI host.
    Q_PROPERTY(bool onScreen READ onScreen NOTIFY onScreenChanged)
    // True for a double tap's length after the pop-up opened: it came up
    // under the finger of a tap, and that tap's second half must not act on
    // it (inside it, or outside it where a touch outside closes it).
    Q_PROPERTY(bool touchesHeld READ touchesHeld NOTIFY touchesHeldChanged)
public:
    explicit PopUp(QObject *opener = nullptr);
    ~PopUp() override;

    View *owner() const { return m_owner; }
    // The stage it opened on; null before show or without one.
    Stage *stage() const;
    bool isOpen() const { return m_state == State::Open; }
    bool isClosed() const { return m_state == State::Closed; }

    qreal x() const { return m_x; }
    qreal y() const { return m_y; }
    qreal width() const { return m_width; }
    qreal height() const { return m_height; }

    // Sizes and places the pop-up by its fractions of the owner view, in
    // window coordinates (the owner fills the window); again on a resize.
    void center();

    // Closes once with the commit flag; the owner's opacity goes back to 1
    // first. Closing again only restores the opacity.
    void close(bool commit);

    // Alerts/<class name>Ui.qml unless a pop-up names its own.
    QString uiPath() const override;

    bool onScreen() const { return m_onScreen; }
    bool touchesHeld() const;
    void setOnScreen(bool on)
    {
        if (on == m_onScreen)
            return;
        m_onScreen = on;
        Q_EMIT onScreenChanged();
    }

    // Reported by the UI host.
    Q_INVOKABLE void leftScreen();
    Q_INVOKABLE void outsideTouched();

    // The device's back key while the pop-up is open: it is dismissed as
    // its own close control would. Without one, it closes with commit false.
    virtual void backKeyPressed() { close(false); }

Q_SIGNALS:
    void opened(bool commit); // always false
    void closed(bool commit);
    void geometryChanged();
    void openChanged();
    void onScreenChanged();
    void touchesHeldChanged();

protected:
    // Steps shared by every show: owner, dimming, center, modal open.
    void open();

    virtual qreal dimming() const { return 0.5; }
    virtual qreal widthFraction() const = 0;
    virtual qreal heightFraction() const = 0;
    virtual bool atTopEdge() const { return false; }
    // What a touch outside the pop-up does; nothing by default.
    virtual void onOutsideTouch() {}
    // onCreationComplete runs after show returned, before the pop-up is drawn.

private:
    enum class State { New, Open, Closed };
    State m_state = State::New;
    bool m_commit = false;
    bool m_left = false;
    bool m_onScreen = false;
    QPointer<View> m_owner;
    QPointer<Stage> m_stage;
    qreal m_x = 0, m_y = 0, m_width = 0, m_height = 0;
};
