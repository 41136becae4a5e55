/*
 * Maps the sign-in's outcomes onto the pop-up's close: end() commits, while cancelling does not
 * and also emits cancelled().
 */
#include "FaceBookBrowserPanel.h"

#include "platform/Texts.h"
#include "platform/View.h"

FaceBookBrowserPanel::FaceBookBrowserPanel(QObject *parent) : PopUp(parent) {}
FaceBookBrowserPanel::~FaceBookBrowserPanel() = default;

void FaceBookBrowserPanel::show()
{
    open();
}

void FaceBookBrowserPanel::end()
{
    close(true);
}

void FaceBookBrowserPanel::btnCancel_clickHandler()
{
    // A repeated cancel emits nothing.
    if (isClosed())
        return;
    close(false);
    Q_EMIT cancelled();
}
