#pragma once

#include "component/testler/ogrenme.h"
#include "records/records.h"
#include "views/TutorStep.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class View;

// The tutor's card loop: one word card after another slides into the card
// area, speaks its word, and gives way to the next 500 ms after its sound
// ended, until the part's last card has had its time. While paused, the
// card on screen stays and offers its options. The cards are the tutor's
// children, shown in its area.
class TutorCards : public QObject {
    Q_OBJECT
public:
    static constexpr int nextCardMs = 500;

    // area is the tutor's card area, as its visual hands it over; a card
    // shows pausedIcon on its pause button while the tutor is paused.
    TutorCards(View *tutor, const QPointer<QObject> &area, int cardsPerPart,
               const QString &pausedIcon);

    void setWords(const QList<qevObject> &paket, const langObje &learningLang,
                  const langObje &mainLang);

    // Shows the card of the word at index, sliding the card on screen out.
    void show(int index);
    // The card loop waits: its pending step does nothing.
    void cancel();
    // The tutor was left: nothing of the loop runs on.
    void leave();
    // The cards leave the card area.
    void clear();

    bool paused() const { return m_paused; }
    void setPaused(bool on);
    // The card on screen offers its options and the play icon.
    void showPausedCard();

    // Whether the loop is under way: from a card shown to the part's last step.
    bool running() const { return m_running; }
    int index() const { return m_index; }
    ogrenme *card() const { return m_card; }
    ogrenme *previous() const { return m_previous; }
    bool stepPending() const { return m_step.pending(); }

public Q_SLOTS:
    // The pending step to the next card.
    void nextStep();

Q_SIGNALS:
    // The pause button of the card on screen.
    void pauseClicked();
    // The part's last card has had its time: its tests are due.
    void partShown();

private:
    void onArrived(ogrenme *card);
    void onSoundEnded(ogrenme *card);

    View *m_tutor;
    const QPointer<QObject> &m_area;
    const int m_cardsPerPart;
    const QString m_pausedIcon;
    QList<qevObject> m_paket;
    langObje m_learningLang;
    langObje m_mainLang;
    int m_index = 0;
    bool m_paused = false;
    bool m_running = false;
    QPointer<ogrenme> m_card;
    QPointer<ogrenme> m_previous;
    TutorStep m_step{nextCardMs};
};
