/*
 * Teaches a level part by part. beginPart() empties the area and readies the tests, then
 * showCard() starts the cards; their partShown signal leads to startTests(), and the tests' passed
 * signal to endOfPart(), which stores the progress and begins the next part or ends. m_part picks
 * the words, m_state says which phase is on, and m_left, once set by leave(), makes late callbacks
 * and clicks return early.
 */
#include "ogretici.h"

#include "component/Report_Form.h"
#include "giris.h"
#include "main/database/SqLite.h"
#include "main/sound/MakeSound.h"
#include "platform/Navigator.h"
#include "platform/Texts.h"
#include "records/ViewData.h"

#include <algorithm>

// m_wrap is declared before the cards and tests in the header, so it is already constructed when
// they receive it.
ogretici::ogretici(QObject *parent)
    : View(parent), m_cards(this, m_wrap, cardsPerPart, playIcon), m_tests(this, m_wrap),
      m_dialogs(this)
{
    connect(&m_cards, &TutorCards::pauseClicked, this, &ogretici::onPause);
    connect(&m_cards, &TutorCards::partShown, this, &ogretici::startTests);
    connect(&m_tests, &TutorTests::passed, this, &ogretici::endOfPart);
}

ogretici::~ogretici()
{
    // The visuals of cards and tests go with them, before the view's own.
    clearArea();
}

void ogretici::setWrap(QObject *area)
{
    if (area == m_wrap)
        return;
    m_wrap = area;
    Q_EMIT wrapChanged();
}

const LevelObj &ogretici::level() const
{
    // The record read from the database wins over the one pushed with the view. The fallback
    // dereferences data unchecked, so call this only after onCreationComplete() has checked it.
    return m_leveleObjem ? *m_leveleObjem : *data->levelobje;
}

void ogretici::onCreationComplete()
{
    if (!data || !data->user || !data->levelobje)
        return; // pushed without its level: nothing to teach
    try {
        m_db = std::make_unique<SqLite>();
    } catch (const DbError &e) {
        traceDbError(e);
        return;
    }
    m_mainLang = data->mainl;
    m_learningLang = data->learnl;
    m_user = data->user;
    if (!dbGuard([this] {
            m_leveleObjem = m_db->getLevel(*data->levelobje);
            m_paket = m_db->getWordsResult(*data);
        }))
        return;
    m_cards.setWords(m_paket, m_learningLang.value_or(langObje{}), m_mainLang.value_or(langObje{}));
    m_tests.setWords(m_paket, m_learningLang.value_or(langObje{}));

    // 10 parts of 4 cards need 40 words: a package of 39 stops here.
    if (m_paket.size() < partCount * cardsPerPart) {
        // The level home builds the package when the level is first opened;
        // without all of it there is nothing to teach yet.
        setState(State::Idle);
        m_dialogs.tell("LEVEL_CONTENT_MISSING", "OK", [this](bool) { goHome(); });
        return;
    }

    const int lastpart = level().lastpart;
    if (lastpart >= partCount) {
        setState(State::Asking);
        ask("TUTORIAL_AGAIN");
        return;
    }
    // A lastpart of 0 or 1 gives index 0; 3 gives index 2, whose cards begin at word 8.
    m_part = std::max(lastpart, 1) - 1;
    beginPart();
    showCard(m_part * cardsPerPart);
}

void ogretici::ask(const char *key)
{
    m_dialogs.ask(key, [this](bool commit) { onAnswer(commit); });
}

// Answers both questions asked through ask(). A no changes the state only if the tutor was waiting
// in Asking; after the clear question the running loop simply goes on.
void ogretici::onAnswer(bool commit)
{
    MakeSound::stopAll();
    if (m_left)
        return;
    if (!commit) {
        if (m_state == State::Asking)
            setState(State::Idle); // the area stays empty
        return;
    }
    storeLastpart(1);
    m_part = 0;
    beginPart();
    showCard(m_part * cardsPerPart);
}

// Steps are cancelled before the area is emptied, so that no pending one fills it again. It shows
// nothing itself: callers follow it with showCard().
void ogretici::beginPart()
{
    cancelSteps();
    clearArea();
    m_tests.begin(m_part * cardsPerPart);
}

void ogretici::showCard(int index)
{
    if (m_left)
        return;
    setState(State::Cards);
    m_lblpart.setText(QStringLiteral("Part:%1/%2").arg(m_part + 1).arg(partCount));
    m_cards.show(index);
}

void ogretici::onPause()
{
    if (m_left || m_dialogs.open())
        return;
    // The pending step must go first, or the next card would come up during the pause.
    m_cards.cancel();
    MakeSound::stopAll();
    if (!isPause()) {
        setPause(true);
        m_cards.showPausedCard();
    } else {
        setPause(false);
        showCard(m_cards.index()); // the same word again
    }
}

void ogretici::startTests()
{
    setState(State::Tests);
    m_tests.next();
}

void ogretici::endOfPart()
{
    // Counting up before storing makes the stored value the number of parts passed: after index 9
    // it is 10, and the next visit asks whether to start over.
    ++m_part;
    storeLastpart(m_part);
    if (m_part >= partCount) {
        setState(State::Ended);
        m_dialogs.tell("SUCCESS_LEARNING_GAME", "GAMES_SCREEN", [this](bool commit) {
            if (commit)
                goHome();
        });
        return;
    }
    beginPart();
    showCard(m_part * cardsPerPart);
}

void ogretici::storeLastpart(int part)
{
    if (!m_db)
        return;
    // The result is not used, so the tutor goes on even when the write fails.
    dbGuard([&] { m_db->updatelastpart(level(), part); });
}

void ogretici::again_clickHandler()
{
    if (m_left || m_dialogs.open() || !m_db || m_paket.size() < partCount * cardsPerPart)
        return;
    MakeSound::stopAll();
    beginPart(); // the pause state stays as it was
    showCard(m_part * cardsPerPart);
}

void ogretici::clear_clickHandler()
{
    if (m_left || m_dialogs.open() || !m_db)
        return;
    MakeSound::stopAll();
    ask("CLEAR_SESSION"); // the loop goes on meanwhile
}

void ogretici::devam_clickHandler()
{
    if (m_left || m_dialogs.open())
        return;
    goHome();
}

void ogretici::goHome()
{
    if (m_left)
        return;
    clearArea();
    leave();
    navigator()->push<giris>(data);
    MakeSound::stopAll();
}

bool ogretici::backKeyPressed()
{
    if (m_dialogs.open())
        return true; // the question or message answers first
    MakeSound::stopAll();
    leave();
    return false; // the stack returns to the level home below
}

void ogretici::btnReport_clickHandler()
{
    if (m_left || !reportShown() || m_dialogs.open())
        return;
    ReportParams params;
    params.mainLang = m_mainLang.value_or(langObje{});
    params.learningLang = m_learningLang.value_or(langObje{});
    params.levelObje = level();
    params.soruNo = m_cards.index();
    params.user = m_user.value_or(UserObj{});
    // The tutor stays paused.
    m_dialogs.report(params, [this] {
        // The report may be answered after the view was left.
        if (!m_left)
            m_dialogs.tell("ALERT_THANK_REPORT", "OK");
    });
}

void ogretici::cancelSteps()
{
    m_cards.cancel();
    m_tests.cancel();
}

void ogretici::clearArea()
{
    m_tests.clear();
    m_cards.clear();
}

void ogretici::setState(State s)
{
    if (s == m_state)
        return;
    // Set before the signals, so that handlers reading reportShown() see the new state.
    m_state = s;
    Q_EMIT stateChanged();
    Q_EMIT pauseChanged(); // the report button follows the state too
}

void ogretici::setPause(bool on)
{
    if (on == isPause())
        return;
    m_cards.setPaused(on);
    Q_EMIT pauseChanged();
}

void ogretici::leave()
{
    m_left = true;
    m_cards.leave();
    m_tests.leave();
}
