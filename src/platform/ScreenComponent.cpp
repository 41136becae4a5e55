#include "ScreenComponent.h"

ScreenComponent::ScreenComponent(QObject *parent) : QObject(parent) {}
ScreenComponent::~ScreenComponent()
{
    // The visual goes now, with its C++ half: left for later, its bindings
    // would run on against a dead object. Hosts never delete a component
    // inside one of its own visual's handlers (they queue it).
    delete m_visual.data();
}

void ScreenComponent::dispose(ScreenComponent *component)
{
    if (!component)
        return;
    delete component->m_visual.data();
    delete component;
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
