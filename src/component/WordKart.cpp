/*
 * Shows one word with its picture and flips its text between the learning word and its
 * translation. show() stores the word and opens the card, onCreationComplete() settles style and
 * font, and each tap on the text goes through switchText(), which changes text, font and m_trans
 * together.
 */
#include "WordKart.h"

#include "main/sound/MakeSound.h"
#include "platform/Texts.h"
#include "records/ViewData.h"
#include "renderer/resultRender.h"

WordKart::WordKart(QObject *parent) : PopUp(parent) {}
WordKart::~WordKart() = default;

QString WordKart::styleFor(const QString &learningword)
{
    const qsizetype n = learningword.size();
    if (n < 20)
        return QStringLiteral("verybigfont");
    // 19 characters give verybigfont and 21 give bigfont; exactly 20 falls through to popquizfont,
    // as do 50 and more.
    if (n < 50 && n != 20)
        return QStringLiteral("bigfont");
    return QStringLiteral("popquizfont");
}

QString WordKart::fontFor(const std::optional<langObje> &lang)
{
    // An unset language also takes arabicFont.
    return lang && lang->sortlang == QLatin1String("kr") ? QStringLiteral("gulim")
                                                         : QStringLiteral("arabicFont");
}

void WordKart::show(const qevObject &word)
{
    // Stored before open() because onCreationComplete() picks the style from m_word.
    m_word = word;
    open();
    m_imaj = resultRender::getIcon(word);
    m_txt = word.learningword;
    Q_EMIT wordChanged();
    Q_EMIT textChanged();
}

void WordKart::onCreationComplete()
{
    if (veriler) {
        m_learnl = veriler->learnl;
        m_mainl = veriler->mainl;
    }
    // Chosen once by the learning word; the translation keeps it.
    m_style = styleFor(m_word.learningword);
    m_font = fontFor(m_learnl);
    Q_EMIT textChanged();
}

void WordKart::switchText()
{
    // m_trans starts true while the learning word is shown, so the first flip brings mainword.
    if (m_trans) {
        m_txt = m_word.mainword;
        m_font = fontFor(m_mainl);
        m_trans = false;
    } else {
        m_txt = m_word.learningword;
        m_font = fontFor(m_learnl);
        m_trans = true;
    }
    Q_EMIT textChanged();
}

void WordKart::play()
{
    // Playing copies are left alone, so quick presses overlap.
    new MakeSound(m_word.ses);
}

void WordKart::txt_clickHandler()
{
    switchText();
}

void WordKart::translateit_clickHandler()
{
    switchText();
}

void WordKart::imaj_clickHandler()
{
    play();
}

void WordKart::playagain_clickHandler()
{
    play();
}

void WordKart::kapat_clickHandler()
{
    close(true);
}
