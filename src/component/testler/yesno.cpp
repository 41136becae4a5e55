/*
 * Shows one candidate picture for the asked word and judges the two buttons by whether the shown
 * index equals the asked one. Until onCreationComplete has chosen a picture, m_verilen is -1 and
 * taps do nothing.
 */
#include "yesno.h"

#include "testler/YesNoService.h"

namespace {
const QString green = QStringLiteral("Green");
const QString red = QStringLiteral("Red");
} // namespace

yesno::yesno(QObject *parent) : Exercise(wrong, 20, parent) {}

void yesno::onCreationComplete()
{
    const QList<int> candidates = YesNoService::yesnosiklari(soruNo, int(Paket.size()));
    if (candidates.isEmpty())
        return; // an index outside the package asks nothing
    m_verilen = candidates.first();
    playSound(Paket.at(soruNo).ses);
    m_img = pictureUrl(Paket.at(m_verilen).img);
    Q_EMIT changed();
}

void yesno::mark(bool isRight)
{
    // One mark is always the opposite of the other here; only don_effectEnd clears both.
    m_true = isRight;
    m_wrong = !isRight;
    setCevap(isRight ? right : wrong);
}

void yesno::btnDogru_clickHandler()
{
    if (!started() || !m_dogruEnabled)
        return;
    m_dogruEnabled = false;
    if (sonuc()) {
        m_dogruColor = green;
        m_brdColor = green;
        mark(true);
    } else {
        // The learner hears what the picture really is.
        playSound(Paket.at(m_verilen).ses);
        m_dogruColor = red;
        m_brdColor = red;
        mark(false);
    }
    Q_EMIT changed();
}

void yesno::btnYanlis_clickHandler()
{
    if (!started() || !m_yanlisEnabled)
        return;
    m_yanlisEnabled = false;
    // The picture belonged to another word, so "no" is right and the asked word's own picture
    // takes its place.
    if (!sonuc()) {
        m_img = pictureUrl(Paket.at(soruNo).img);
        mark(true);
    } else {
        m_yanlisColor = red;
        m_brdColor = red;
        playSound(Paket.at(soruNo).ses);
        mark(false);
    }
    Q_EMIT changed();
}

void yesno::don_effectEnd()
{
    // With no mark showing there is nothing to hide, so no signal is sent.
    if (!m_true && !m_wrong)
        return;
    m_true = false;
    m_wrong = false;
    Q_EMIT changed();
}
