#include "FaceBookBrowserPanel.h"

#include "platform/Texts.h"
#include "platform/View.h"

FaceBookBrowserPanel::FaceBookBrowserPanel(QObject *parent) : PopUp(parent) {}
FaceBookBrowserPanel::~FaceBookBrowserPanel() = default;

QString FaceBookBrowserPanel::title() const
{
    return Texts::alert("FACEBOOK_BROWSER_TITLE");
}

QString FaceBookBrowserPanel::message() const
{
    return Texts::alert("FACEBOOK_BROWSER_MESSAGE");
}

QString FaceBookBrowserPanel::cancelText() const
{
    return Texts::button("CANCEL");
}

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
    if (isClosed())
        return;
    close(false);
    Q_EMIT cancelled();
}
