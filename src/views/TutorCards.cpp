/*
 * Each card drives the next: show() slides it in, its arrival plays the word, the end of the sound
 * starts the step timer, and nextStep() shows another card or ends the part. The pause, arrival
 * and sound handlers compare their card with m_card, so a card already replaced cannot move the
 * loop. setWords() has to come before show(), whose index must lie within that list.
 */
#include "views/TutorCards.h"

#include "component/testler/ogrenme.h"
#include "main/sound/MakeSound.h"
#include "platform/Navigator.h"
#include "platform/UiHost.h"
#include "platform/View.h"

// The area is kept as a reference, so the caller's pointer must outlive this object; show() reads
// its current value.
TutorCards::TutorCards(View *tutor, const QPointer<QObject> &area, int cardsPerPart,
                       const QString &pausedIcon)
    : m_tutor(tutor), m_area(area), m_cardsPerPart(cardsPerPart), m_pausedIcon(pausedIcon)
{
    connect(m_step.timer(), &QTimer::timeout, this, &TutorCards::nextStep);
}

void TutorCards::setWords(const QList<qevObject> &paket, const langObje &learningLang,
                          const langObje &mainLang)
{
    m_paket = paket;
    m_learningLang = learningLang;
    m_mainLang = mainLang;
}

void TutorCards::show(int index)
{
    if (m_step.left())
        return;
    m_index = index;
    m_running = true;
    m_previous = m_card;
    auto *card = new ogrenme(m_tutor);
    card->item = m_paket.at(m_index);
    card->learningLang = m_learningLang;
    card->mainLang = m_mainLang;
    // A card made while paused (again while paused) shows the paused buttons.
    card->setOptionsShown(m_paused);
    if (m_paused)
        card->setPauseIcon(m_pausedIcon);
    m_card = card;

    connect(card, &ogrenme::btnPauseClicked, this, [this, card] {
        if (!m_step.left() && m_running && card == m_card)
            Q_EMIT pauseClicked();
    });
    connect(card, &ogrenme::slidInEnded, this, [this, card] { onArrived(card); });
    // A card leaves the area once it has slid out; not inside its own
    // animation's end handler.
    connect(
        card, &ogrenme::slidOutEnded, this,
        [card = QPointer<ogrenme>(card)] { UiObject::dispose(card); }, Qt::QueuedConnection);
    m_tutor->navigator()->host()->showComponent(card, m_area);

    // The card is on screen: both moves start together.
    if (m_previous)
        m_previous->slideOut();
    card->slideIn();
}

void TutorCards::onArrived(ogrenme *card)
{
    if (m_step.left() || card != m_card)
        return;
    auto *sound = new MakeSound(card->item.ses);
    // The card may be disposed of while its word still plays; the QPointer then passes null, which
    // onSoundEnded() ignores.
    connect(sound, &MakeSound::tamamlandi, this,
            [this, c = QPointer<ogrenme>(card)] { onSoundEnded(c); });
}

void TutorCards::onSoundEnded(ogrenme *card)
{
    // Only the sound of the card on screen moves the loop, and not while paused.
    if (m_step.left() || !card || card != m_card || m_paused || !m_running)
        return;
    m_step.start();
}

void TutorCards::nextStep()
{
    if (!m_step.take())
        return;
    ++m_index;
    // With 5 cards per part, index 4 becomes 5 and 5 % 5 is 0: the part ends with m_index already
    // on the next part's first word.
    if (m_index % m_cardsPerPart == 0) {
        m_running = false;
        clear();
        Q_EMIT partShown();
    } else {
        show(m_index);
    }
}

void TutorCards::cancel()
{
    m_step.cancel();
}

void TutorCards::leave()
{
    m_step.leave();
}

void TutorCards::clear()
{
    UiObject::dispose(m_previous);
    UiObject::dispose(m_card);
}

void TutorCards::setPaused(bool on)
{
    // Only later cards read this flag; the card on screen changes through showPausedCard(), and a
    // step already pending needs cancel().
    m_paused = on;
}

void TutorCards::showPausedCard()
{
    if (!m_card)
        return;
    m_card->setOptionsShown(true);
    m_card->setPauseIcon(m_pausedIcon);
}
