/*
 * Passes each press reported to it on to listeners as clicked().
 */
#include "ScreenComponent.h"

ScreenComponent::ScreenComponent(QObject *parent) : UiObject(parent) {}
ScreenComponent::~ScreenComponent() = default;

void ScreenComponent::pressed()
{
    Q_EMIT clicked();
}
