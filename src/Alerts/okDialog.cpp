/*
 * Shows a message with the shared info picture, then closes with true when its one button is
 * clicked.
 */
#include "okDialog.h"

#include "yesnoDialog.h"

okDialog::okDialog(QObject *parent) : PopUp(parent) {}
okDialog::~okDialog() = default;

QString okDialog::picture() const
{
    return yesnoDialog::pictureFor(QStringLiteral("info"));
}

void okDialog::show(const QString &message)
{
    m_message = message;
    Q_EMIT messageChanged();
    open();
}

void okDialog::yes_clickHandler()
{
    close(true);
}
