#include "UiObject.h"

#include <QEvent>

UiObject::UiObject(QObject *parent) : QObject(parent) {}

UiObject::~UiObject()
{
    // Last resort, for an object deleted directly (by its parent, say):
    // the derived parts are gone already, the QObject's are not.
    dropVisual();
}

void UiObject::dropVisual()
{
    delete m_visual.data();
}

bool UiObject::event(QEvent *event)
{
    // deleteLater(): the visual goes while this object is still whole.
    if (event->type() == QEvent::DeferredDelete)
        dropVisual();
    return QObject::event(event);
}

void UiObject::dispose(UiObject *object)
{
    if (!object)
        return;
    object->dropVisual();
    delete object;
}

void UiObject::notifyCreationComplete()
{
    if (m_completed)
        return;
    m_completed = true;
    onCreationComplete();
    Q_EMIT creationComplete();
}
