/*
 * Opens the pop-up with its message and closes it with a true result on the button.
 */
#include "NextLevel.h"

#include "platform/View.h"

NextLevel::NextLevel(QObject *parent) : PopUp(parent) {}
NextLevel::~NextLevel() = default;

void NextLevel::show(const QString &message)
{
    m_message = message;
    Q_EMIT messageChanged();
    open();
}

void NextLevel::gotolesson_clickHandler()
{
    close(true);
}
