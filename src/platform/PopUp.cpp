#include "PopUp.h"

#include "Stage.h"
#include "UiHost.h"
#include "View.h"

#include <QTimer>
#include <QVariant>

PopUp::PopUp(QObject *opener) : UiObject(opener) {}
PopUp::~PopUp() = default;

Stage *PopUp::stage() const
{
    return m_stage;
}

QString PopUp::uiPath() const
{
    return QStringLiteral("Alerts/%1Ui.qml").arg(QString::fromLatin1(metaObject()->className()));
}

void PopUp::open()
{
    if (m_state != State::New)
        return;                         // shown once, never again
    Stage *stage = Stage::of(parent()); // the opener's
    m_stage = stage;
    m_owner = stage ? stage->activeView() : nullptr;
    if (m_owner) {
        setParent(m_owner); // goes with its owner
        m_owner->setOpacity(dimming());
    }
    center();
    m_state = State::Open;
    Q_EMIT openChanged();
    if (stage) {
        // What is under the finger has changed: the window and the pop-up
        // take no touch until a double tap would have ended.
        connect(stage, &Stage::inputHeldChanged, this, &PopUp::touchesHeldChanged);
        stage->holdInput();
        stage->host()->showPopUp(this);
    } else {
        notifyCreationComplete();
    }
    // The open event carries no answer.
    QTimer::singleShot(0, this, [this] {
        if (isOpen())
            Q_EMIT opened(false);
    });
}

void PopUp::center()
{
    // The owner view fills the window; the window is what stays still while
    // the owner may be turning or sliding in.
    const QSizeF window = m_stage ? m_stage->host()->windowSize() : QSizeF();
    const qreal w = window.isEmpty() ? 0 : window.width();
    const qreal h = window.isEmpty() ? 0 : window.height();
    m_width = w * widthFraction();
    m_height = h * heightFraction();
    m_x = (w - m_width) / 2;
    m_y = atTopEdge() ? 0 : (h - m_height) / 2;
    Q_EMIT geometryChanged();
}

void PopUp::close(bool commit)
{
    if (m_owner)
        m_owner->setOpacity(1.0);
    if (m_state != State::Open)
        return;
    m_state = State::Closed;
    m_commit = commit;
    Q_EMIT openChanged();
    if (m_stage)
        m_stage->host()->hidePopUp(this);
    else
        leftScreen();
}

bool PopUp::touchesHeld() const
{
    return m_stage && m_stage->inputHeld();
}

void PopUp::leftScreen()
{
    if (m_state != State::Closed || m_left)
        return;
    m_left = true;
    // Later than whatever closed it, and after it has left the screen.
    QTimer::singleShot(0, this, [this] {
        Q_EMIT closed(m_commit);
        deleteLater(); // the visual with it
    });
}

void PopUp::outsideTouched()
{
    if (isOpen())
        onOutsideTouch();
}
