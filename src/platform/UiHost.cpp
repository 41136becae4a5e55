#include "UiHost.h"

#include "PopUp.h"

#include <QTimer>

void HeadlessHost::showView(View *view, Transition transition)
{
    m_lastTransition = transition;
    view->notifyCreationComplete();
}

void HeadlessHost::showPopUp(PopUp *popup)
{
    Q_UNUSED(popup);
}

void HeadlessHost::hidePopUp(PopUp *popup)
{
    popup->leftScreen();
}
