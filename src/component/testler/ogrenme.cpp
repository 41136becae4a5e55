#include "ogrenme.h"

#include "main/sound/MakeSound.h"

ogrenme::ogrenme(QObject *parent) : ScreenComponent(parent) {}
ogrenme::~ogrenme() = default;

QString ogrenme::sizeStyleFor(const QString &learningword)
{
    const qsizetype n = learningword.size();
    if (n < 20)
        return QStringLiteral("verybigfont");
    if (n > 20 && n < 40)
        return QStringLiteral("bigfont");
    return QStringLiteral("popquizfont"); // exactly 20, or 40 and more
}

void ogrenme::onCreationComplete()
{
    // A picture of the content folder is a plain path; shipped ones are resources.
    m_imaj = item.img.startsWith(u'/') ? QUrl::fromLocalFile(item.img) : QUrl(item.img);
    m_txt = item.learningword;
    m_txtStyle = sizeStyleFor(item.learningword);
    m_trans = true;
    Q_EMIT filled();
    Q_EMIT txtChanged();
}

void ogrenme::setOptionsShown(bool shown)
{
    if (shown == m_optionsShown)
        return;
    m_optionsShown = shown;
    Q_EMIT optionsShownChanged();
}

void ogrenme::setPauseIcon(const QString &icon)
{
    if (icon == m_pauseIcon)
        return;
    m_pauseIcon = icon;
    Q_EMIT pauseIconChanged();
}

void ogrenme::slideIn()
{
    m_move = Move::In;
    Q_EMIT slide(true);
}

void ogrenme::slideOut()
{
    m_move = Move::Out;
    Q_EMIT slide(false);
}

void ogrenme::moveEnded()
{
    const Move ended = m_move;
    m_move = Move::None;
    if (ended == Move::In)
        Q_EMIT slidInEnded();
    else if (ended == Move::Out)
        Q_EMIT slidOutEnded();
}

void ogrenme::btnPause_clickHandler()
{
    Q_EMIT btnPauseClicked();
}

void ogrenme::playagain_clickHandler()
{
    MakeSound::stopAll();
    new MakeSound(item.ses); // nobody waits for its end: it does not move the tutor on
}

void ogrenme::translateit_clickHandler()
{
    // The size style stays the learning word's.
    m_trans = !m_trans;
    m_txt = m_trans ? item.learningword : item.mainword;
    Q_EMIT txtChanged();
}
