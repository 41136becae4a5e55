/*
 * Shows a message until onClick or an outside touch ends it; either way the owner, if there is
 * one, returns to full opacity before the pop-up closes.
 */
#include "waiting.h"

#include "yesnoDialog.h"

waiting::waiting(QObject *parent) : PopUp(parent) {}
waiting::~waiting() = default;

QString waiting::picture() const
{
    return yesnoDialog::pictureFor(QStringLiteral("info"));
}

void waiting::show(const QString &message)
{
    m_message = message;
    Q_EMIT messageChanged();
    open(); // the host reports outside touches from here on
}

void waiting::onClick(bool commit)
{
    if (owner())
        owner()->setOpacity(1.0);
    close(commit);
}

void waiting::onOutsideTouch()
{
    if (owner())
        owner()->setOpacity(1.0);
    close(false);
}
