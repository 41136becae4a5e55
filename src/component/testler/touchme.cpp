/*
 * Keeps two independent marks for a tile; each is set once and signals only on that change.
 */
#include "touchme.h"

touchme::touchme(const QUrl &picture, const QString &str, QObject *parent)
    : QObject(parent), m_img(picture), m_str(str)
{
}

void touchme::showTrue()
{
    if (m_true)
        return;
    m_true = true;
    Q_EMIT marksChanged();
}

void touchme::showWrong()
{
    if (m_wrong)
        return;
    m_wrong = true;
    Q_EMIT marksChanged();
}
