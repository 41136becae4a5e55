#include "PointerMotion.h"

#include <QCoreApplication>
#include <QEvent>

PointerMotion::PointerMotion(QObject *parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

PointerMotion::~PointerMotion() = default;

bool PointerMotion::eventFilter(QObject *watched, QEvent *event)
{
    // Moves come to a window from the platform; the hovers Qt Quick makes up
    // for items under a resting pointer never do.
    if (event->type() == QEvent::MouseMove && watched->isWindowType() && !m_pending) {
        m_pending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_pending = false;
                Q_EMIT moved();
            },
            Qt::QueuedConnection);
    }
    return false;
}
