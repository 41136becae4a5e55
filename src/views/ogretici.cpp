#include "ogretici.h"

#include "Alerts/okDialog.h"
#include "Alerts/yesnoDialog.h"
#include "component/Report_Form.h"
#include "component/testler/Exercise.h"
#include "component/testler/ogrenme.h"
#include "giris.h"
#include "main/database/SqLite.h"
#include "main/helper/Math_Helper.h"
#include "main/sound/MakeSound.h"
#include "platform/Navigator.h"
#include "platform/Texts.h"
#include "platform/UiHost.h"
#include "records/ViewData.h"
#include "testler/ExerciseMaker.h"
#include "testler/GameTypes.h"

#include <algorithm>

namespace {
// The exercise types due when a part's tests begin.
const QStringList kAllTypes = {
    QLatin1String(GameTypes::touch), QLatin1String(GameTypes::trueOrFalse),
    QLatin1String(GameTypes::popQuiz), QLatin1String(GameTypes::wordBuilder)};
} // namespace

ogretici::ogretici(QObject *parent) : View(parent)
{
    m_tmrNextCart.setSingleShot(true);
    m_tmrNextCart.setInterval(nextCardMs);
    connect(&m_tmrNextCart, &QTimer::timeout, this, &ogretici::tmrNextCart_timeout);
    m_tmrNextTest.setSingleShot(true);
    m_tmrNextTest.setInterval(nextTestMs);
    connect(&m_tmrNextTest, &QTimer::timeout, this, &ogretici::tmrNextTest_timeout);
}

ogretici::~ogretici()
{
    // The visuals of cards and tests go with them, before the view's own.
    clearArea();
}

ogretici::TestFactory &ogretici::testFactory()
{
    static TestFactory factory = &ogretici::makeTest;
    return factory;
}

Exercise *ogretici::makeTest(const Question &test)
{
    return makeExercise(test, nullptr);
}

QString ogretici::wordBuilderMode(const QString &learningword, const langObje &learnl)
{
    // Korean is always built as a sentence, also a single word.
    if (learnl.sortlang == QLatin1String("kr"))
        return QStringLiteral("sentence");
    return ::wordBuilderMode(learningword);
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

    if (m_paket.size() < partCount * cardsPerPart) {
        // The level home builds the package when the level is first opened;
        // without all of it there is nothing to teach yet.
        setState(State::Idle);
        auto *message = new okDialog(this);
        message->setOk(Texts::button("OK"));
        connect(message, &PopUp::closed, this, [this](bool) { goHome(); });
        message->show(Texts::alert("LEVEL_CONTENT_MISSING"));
        return;
    }

    const int lastpart = level().lastpart;
    if (lastpart >= partCount) {
        setState(State::Asking);
        ask("TUTORIAL_AGAIN");
        return;
    }
    m_part = std::max(lastpart, 1) - 1;
    beginPart();
    showCard();
}

void ogretici::ask(const char *key)
{
    auto *question = new yesnoDialog(this);
    question->ikon = QStringLiteral("question");
    question->setYes(Texts::button("YES"));
    question->setNo(Texts::button("NO"));
    connect(question, &PopUp::closed, this, &ogretici::onAnswer);
    question->show(Texts::alert(key));
}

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
    showCard();
}

void ogretici::beginPart()
{
    cancelSteps();
    clearArea();
    m_siradakiKelimeKarti = m_part * cardsPerPart;
    m_sira = m_part * cardsPerPart;
    m_testTurleri = kAllTypes;
    m_secilentest.clear();
}

void ogretici::showCard()
{
    if (m_left)
        return;
    setState(State::Cards);
    m_lblpart.setText(QStringLiteral("Part:%1/%2").arg(m_part + 1).arg(partCount));

    m_oncekikart = m_kelimeKarti;
    auto *card = new ogrenme(this);
    card->item = m_paket.at(m_siradakiKelimeKarti);
    card->learningLang = m_learningLang.value_or(langObje{});
    card->mainLang = m_mainLang.value_or(langObje{});
    // A card made while paused (again while paused) shows the paused buttons.
    card->setOptionsShown(m_isPause);
    if (m_isPause)
        card->setPauseIcon(playIcon);
    m_kelimeKarti = card;

    connect(card, &ogrenme::btnPauseClicked, this, [this, card] { onPause(card); });
    connect(card, &ogrenme::slidInEnded, this, [this, card] { onCardArrived(card); });
    // A card leaves the area once it has slid out.
    // A card leaves the area once it has slid out; not inside its own
    // animation's end handler.
    connect(
        card, &ogrenme::slidOutEnded, this,
        [card = QPointer<ogrenme>(card)] { UiObject::dispose(card); }, Qt::QueuedConnection);
    navigator()->host()->showComponent(card, m_wrap);

    // The card is on screen: both moves start together.
    if (m_oncekikart)
        m_oncekikart->slideOut();
    card->slideIn();
}

void ogretici::onCardArrived(ogrenme *card)
{
    if (m_left || card != m_kelimeKarti)
        return;
    auto *sound = new MakeSound(card->item.ses);
    connect(sound, &MakeSound::tamamlandi, this,
            [this, c = QPointer<ogrenme>(card)] { onSoundEnded(c); });
}

void ogretici::onSoundEnded(ogrenme *card)
{
    // Only the sound of the card on screen moves the loop, and not while paused.
    if (m_left || !card || card != m_kelimeKarti || m_isPause || m_state != State::Cards)
        return;
    m_nextCardPending = true;
    m_tmrNextCart.start();
}

void ogretici::tmrNextCart_timeout()
{
    if (!m_nextCardPending)
        return;
    m_nextCardPending = false;
    m_tmrNextCart.stop();
    if (m_left)
        return;
    ++m_siradakiKelimeKarti;
    if (m_siradakiKelimeKarti % cardsPerPart == 0) {
        clearArea();
        setState(State::Tests);
        nextTest();
    } else {
        showCard();
    }
}

void ogretici::onPause(ogrenme *card)
{
    if (m_left || card != m_kelimeKarti || m_state != State::Cards || dialogOpen())
        return;
    m_nextCardPending = false;
    m_tmrNextCart.stop();
    MakeSound::stopAll();
    if (!m_isPause) {
        setPause(true);
        card->setOptionsShown(true);
        card->setPauseIcon(playIcon);
    } else {
        setPause(false);
        showCard(); // the same word again
    }
}

void ogretici::nextTest()
{
    if (m_left)
        return;
    clearArea();
    if (m_testTurleri.isEmpty()) {
        endOfPart();
        return;
    }
    const int index = int(Math_Helper::randomNumberRange(0, m_testTurleri.size() - 1));
    m_secilentest = m_testTurleri.at(index);
    m_testRight = false;

    const bool builder = m_secilentest == QLatin1String(GameTypes::wordBuilder);
    const Question test{.type = m_secilentest,
                        .paket = m_paket,
                        .sira = m_sira,
                        .veriler = data,
                        .tur = builder ? wordBuilderMode(m_paket.at(m_sira).learningword,
                                                         m_learningLang.value_or(langObje{}))
                                       : QString()};
    Exercise *game = testFactory()(test);
    if (!game) {
        // A test that cannot be made must not hold the learner: count it as done.
        qWarning("tutor: no exercise of type %s", qPrintable(m_secilentest));
        m_testTurleri.removeOne(m_secilentest);
        ++m_sira;
        nextTest();
        return;
    }
    game->setParent(this);
    m_currentGame = game;
    connect(game, &Exercise::clicked, this, [this, game] { onTestClicked(game); });
    navigator()->host()->showComponent(game, m_wrap);
}

void ogretici::onTestClicked(Exercise *game)
{
    if (m_left || game != m_currentGame)
        return;
    MakeSound::stopAll();
    m_testTurleri.removeOne(m_secilentest); // no longer due from the first click on
    if (m_testRight || game->cevap() != Exercise::right)
        return; // another try, as many as it takes; or the step is already due
    m_testRight = true;
    ++m_sira;
    m_nextTestPending = true;
    m_tmrNextTest.start();
}

void ogretici::tmrNextTest_timeout()
{
    if (!m_nextTestPending)
        return;
    m_nextTestPending = false;
    m_tmrNextTest.stop();
    if (m_left)
        return;
    nextTest();
}

void ogretici::endOfPart()
{
    ++m_part;
    storeLastpart(m_part);
    if (m_part >= partCount) {
        setState(State::Ended);
        auto *message = new okDialog(this);
        message->setOk(Texts::button("GAMES_SCREEN"));
        connect(message, &PopUp::closed, this, [this](bool commit) {
            if (commit)
                goHome();
        });
        message->show(Texts::alert("SUCCESS_LEARNING_GAME"));
        return;
    }
    beginPart();
    showCard();
}

void ogretici::storeLastpart(int part)
{
    if (!m_db)
        return;
    dbGuard([&] { m_db->updatelastpart(level(), part); });
}

void ogretici::again_clickHandler()
{
    if (m_left || dialogOpen() || !m_db || m_paket.size() < partCount * cardsPerPart)
        return;
    MakeSound::stopAll();
    beginPart(); // the pause state stays as it was
    showCard();
}

void ogretici::clear_clickHandler()
{
    if (m_left || dialogOpen() || !m_db)
        return;
    MakeSound::stopAll();
    ask("CLEAR_SESSION"); // the loop goes on meanwhile
}

void ogretici::devam_clickHandler()
{
    if (m_left || dialogOpen())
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
    if (dialogOpen())
        return true; // the question or message answers first
    MakeSound::stopAll();
    leave();
    return false; // the stack returns to the level home below
}

void ogretici::btnReport_clickHandler()
{
    if (m_left || !reportShown() || dialogOpen())
        return;
    ReportParams params;
    params.mainLang = m_mainLang.value_or(langObje{});
    params.learningLang = m_learningLang.value_or(langObje{});
    params.levelObje = level();
    params.soruNo = m_siradakiKelimeKarti;
    params.user = m_user.value_or(UserObj{});
    auto *form = new Report_Form(this);
    connect(form, &PopUp::closed, this, [this](bool commit) {
        if (!commit || m_left)
            return;
        auto *thanks = new okDialog(this);
        thanks->setOk(Texts::button("OK")); // in the device's language
        thanks->show(Texts::alert("ALERT_THANK_REPORT"));
    });
    form->show(params); // the tutor stays paused
}

void ogretici::cancelSteps()
{
    m_nextCardPending = false;
    m_tmrNextCart.stop();
    m_nextTestPending = false;
    m_tmrNextTest.stop();
}

void ogretici::clearArea()
{
    UiObject::dispose(m_currentGame);
    UiObject::dispose(m_oncekikart);
    UiObject::dispose(m_kelimeKarti);
}

void ogretici::setState(State s)
{
    if (s == m_state)
        return;
    m_state = s;
    Q_EMIT stateChanged();
    Q_EMIT pauseChanged(); // the report button follows the state too
}

void ogretici::setPause(bool on)
{
    if (on == m_isPause)
        return;
    m_isPause = on;
    Q_EMIT pauseChanged();
}

void ogretici::leave()
{
    m_left = true;
    cancelSteps();
}

bool ogretici::dialogOpen() const
{
    const auto popups = findChildren<PopUp *>(Qt::FindDirectChildrenOnly);
    return std::any_of(popups.begin(), popups.end(), [](PopUp *p) { return !p->isClosed(); });
}
