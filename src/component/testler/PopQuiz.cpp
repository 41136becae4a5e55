/*
 * Builds the options for the asked word, judges the one under the pointer and marks those touched.
 * The inputs are read at creation, and the texts, styles and enabled flags share one index per
 * option.
 */
#include "PopQuiz.h"

#include "main/sound/MakeSound.h"
#include "records/ViewData.h"
#include "testler/TouchService.h"

PopQuiz::PopQuiz(QObject *parent) : Exercise(wrong, 0, parent) {}

QString PopQuiz::setFontSize(const QString &text)
{
    const qsizetype n = text.size();
    if (n < 40)
        return QStringLiteral("popquizfontbig");
    if (n > 40 && n < 80)
        return QStringLiteral("title");
    return QStringLiteral("popquizfont");
}

void PopQuiz::onCreationComplete()
{
    if (veriler)
        langobj = veriler->learnl;
    // A soruNo out of range leaves no asked word and no options, and both handlers then do
    // nothing.
    if (soruNo >= 0 && soruNo < Paket.size()) {
        m_asked = Paket.at(soruNo);
        m_img = pictureUrl(m_asked->img);
        playSound(m_asked->ses);
        makeTest();
    }
    Q_EMIT built();
    Q_EMIT optionsChanged();
}

void PopQuiz::makeTest()
{
    // The points are the same whichever option is chosen; cevap alone tells right from wrong.
    setPuan(40);
    for (const qevObject &option : TouchService::makeTouch(Paket, soruNo)) {
        m_texts.append(option.learningword);
        m_styles.append(QStringLiteral("sitile ") + setFontSize(option.learningword));
        m_enabled.append(true);
    }
}

void PopQuiz::sbelirle(int i)
{
    if (!m_asked || i < 0 || i >= m_texts.size())
        return;
    // Compared by text, so options with the same learning word count alike.
    setCevap(m_texts.at(i) == m_asked->learningword ? right : wrong);
}

void PopQuiz::kontrolet(int i)
{
    // A touch is first the pointer entering the option, disabled or not.
    sbelirle(i);
    if (!m_asked || i < 0 || i >= m_texts.size() || !m_enabled.at(i))
        return;
    // Silence comes first, because a wrong touch plays the asked word again below.
    MakeSound::stopAll();
    m_enabled[i] = false;
    const QString &text = m_texts.at(i);
    if (text == m_asked->learningword) {
        m_styles[i] = QStringLiteral("true ") + setFontSize(text);
    } else {
        playSound(m_asked->ses);
        m_styles[i] = QStringLiteral("false ") + setFontSize(text);
    }
    Q_EMIT optionsChanged();
}
