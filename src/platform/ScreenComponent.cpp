#include "ScreenComponent.h"

ScreenComponent::ScreenComponent(QObject *parent) : QObject(parent) {}
ScreenComponent::~ScreenComponent()
{
    if (m_visual)
        m_visual->deleteLater();
}

void ScreenComponent::notifyCreationComplete()
{
    if (m_completed)
        return;
    m_completed = true;
    onCreationComplete();
    Q_EMIT creationComplete();
}

void ScreenComponent::pressed()
{
    Q_EMIT clicked();
}
