/*
 * Answers the calls of a UI host without making visuals, reporting straight back to the objects.
 */
#include "UiHost.h"

#include "PopUp.h"
#include "ScreenComponent.h"

#include <QTimer>

void HeadlessHost::showView(View *view, Transition transition)
{
    m_lastTransition = transition;
    view->notifyCreationComplete();
}

void HeadlessHost::showPopUp(PopUp *popup)
{
    // Creation completes after show has returned, as with a real visual.
    QTimer::singleShot(0, popup, [popup] { popup->notifyCreationComplete(); });
}

void HeadlessHost::hidePopUp(PopUp *popup)
{
    // close() has already set the closed state that leftScreen() requires; closed() itself still
    // follows on a later event loop turn.
    popup->leftScreen();
}

void HeadlessHost::showComponent(ScreenComponent *component, QObject *area)
{
    Q_UNUSED(area);
    component->notifyCreationComplete();
}
