#include "container.h"

#include "Alerts/okDialog.h"
#include "ResultPage.h"
#include "component/sayac.h"
#include "component/testler/Exercise.h"
#include "giris.h"
#include "main/database/SqLite.h"
#include "main/helper/Math_Helper.h"
#include "main/network/BackendClient.h"
#include "main/sound/MakeSound.h"
#include "platform/Frames.h"
#include "platform/Navigator.h"
#include "platform/PopUp.h"
#include "platform/Texts.h"
#include "platform/UiHost.h"
#include "records/ViewData.h"
#include "testler/ExerciseMaker.h"
#include "testler/GameTypes.h"
#include "testler/TestMaker.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <utility>

container::container(QObject *parent) : View(parent)
{
    m_zamanlayici.setSingleShot(true);
    m_zamanlayici.setInterval(delayMs);
    connect(&m_zamanlayici, &QTimer::timeout, this, &container::onTick);
    m_puan.setText(QStringLiteral("0"));
}

container::~container()
{
    // The exercise's visual lives in this view's area: it goes first.
    removeExercise();
    UiObject::dispose(m_clock);
}

void container::setWrap(QObject *area)
{
    if (m_wrap == area)
        return;
    m_wrap = area;
    Q_EMIT areasChanged();
}

void container::setSayacCont(QObject *area)
{
    if (m_sayacCont == area)
        return;
    m_sayacCont = area;
    Q_EMIT areasChanged();
}

void container::onCreationComplete()
{
    removeExercise();
    m_clock = new sayac(this);
    m_clock->sure = gameSeconds;
    connect(m_clock, &sayac::counted, this,
            [this](int remaining) { m_sayacsaati.setText(QString::number(remaining)); });
    // isPause first, so a next-question delay that ends later starts nothing.
    connect(m_clock, &sayac::timeUp, this, [this] {
        isPause = true;
        sonucGoster();
    });
    navigator()->host()->showComponent(m_clock, m_sayacCont);

    if (!data || !data->user || !data->levelobje) {
        isPause = true; // pushed without its level: nothing to play
        return;
    }
    try {
        m_db = std::make_unique<SqLite>();
        m_level = m_db->getLevel(*data->levelobje);
    } catch (const DbError &e) {
        traceDbError(e);
    }
    if (!m_level) {
        isPause = true; // the level home read this row just before
        return;
    }
    m_levelPoint = m_level->levelpoint;
    m_user = data->user;
    if (!isPause)
        question();
}

void container::question()
{
    present(prepare(false));
}

container::Next container::prepare(bool held)
{
    // Through the game's own accessor: its statements stay prepared from one
    // question to the next.
    TestMaker maker(*m_db, *data);
    const auto choice = maker.sec(data->soruTipi.value_or(QString()));
    Next next{choice.paket, choice.secilen, choice.soruType, {}};
    // Without a whole package there is nothing to ask.
    if (next.sira < 0 || next.sira >= next.paket.size())
        return next;

    // A drawn word that cannot be asked in its exercise (a word builder on a
    // word of signs only) counts as done: the next words of the package are
    // tried in turn; a level that offers nothing else moves on after the
    // usual delay, so the game never stands still.
    Exercise *exercise = makeExercise(next.type, next.paket, next.sira);
    for (qsizetype step = 1; !exercise && step < next.paket.size(); ++step) {
        next.sira = int((choice.secilen + step) % next.paket.size());
        exercise = makeExercise(next.type, next.paket, next.sira);
    }
    if (!exercise)
        return next;
    if (held)
        exercise->hold();
    next.exercise = exercise;
    navigator()->host()->showComponent(exercise, m_wrap);
    if (held && exercise->visual())
        exercise->visual()->setProperty("visible", false);
    return next;
}

void container::present(Next next)
{
    m_paket = std::move(next.paket);
    m_sira = next.sira;
    m_type = next.type;
    if (m_sira < 0 || m_sira >= m_paket.size())
        return;
    Exercise *exercise = next.exercise;
    if (!exercise) {
        m_cevaplandimi = false;
        m_delayMark = true;
        m_zamanlayici.start();
        return;
    }

    m_cevaplandimi = true;
    m_delayMark = false;

    const GameTypes::GameType &type = GameTypes::exercise(m_type);
    m_testImage = QLatin1String(type.picture);
    m_pano.setText(Texts::alert(type.title));
    m_panoVisible = true;
    m_announcing = false;
    Q_EMIT panoVisibleChanged();

    m_exercise = exercise;
    connect(exercise, &ScreenComponent::clicked, this, &container::sonuc);
    if (exercise->held()) {
        if (exercise->visual())
            exercise->visual()->setProperty("visible", true);
        exercise->release();
    }
    Q_EMIT questionStarted();
}

void container::prepareAhead()
{
    // Only while the delay runs towards a question of its own.
    if (m_next || !m_delayMark || !m_exercise || isPause || m_left || m_ended)
        return;
    m_next = prepare(true);
}

void container::afterNextFrame(std::function<void()> f)
{
    auto *area = qobject_cast<QQuickItem *>(m_wrap.data());
    QQuickWindow *window = area ? area->window() : nullptr;
    if (!window || !window->isExposed()) {
        f();
        return;
    }
    // Should no frame come, it still runs, a little later.
    Frames::runAfterNextFrame(window, this, std::move(f), delayMs / 4);
    window->update();
}

Exercise *container::makeExercise(const QString &type, const QList<qevObject> &paket, int sira)
{
    const bool builder = type == QLatin1String(GameTypes::wordBuilder);
    const Question q{.type = type,
                     .paket = paket,
                     .sira = sira,
                     .veriler = data,
                     .tur = builder ? wordBuilderMode(paket.at(sira).learningword) : QString()};
    return exerciseMaker()(q, this);
}

void container::sonuc()
{
    MakeSound::stopAll();
    if (!m_exercise || m_left || m_ended)
        return;
    const int cevap = m_exercise->cevap();
    if (cevap != Exercise::wrong && cevap != Exercise::right)
        return;
    if (m_cevaplandimi) {
        m_cevaplandimi = false;
        if (cevap == Exercise::right)
            score();
        else
            dogrucevap = 0;
    }
    if (cevap == Exercise::right && !m_delayMark) {
        m_delayMark = true;
        m_zamanlayici.start();
        // Headless, the next question is built when the delay ends.
        if (m_exercise->visual())
            afterNextFrame([this] { prepareAhead(); });
    }
}

void container::score()
{
    ++dogrucevap;
    ++m_levelPoint;
    const int puan = m_exercise->puan();
    dbGuard([&] {
        wordUpdate();
        levelGuncelle();
        levelKontrol();
    });
    jokerKontrol(puan);
    testKontrol();
}

void container::wordUpdate()
{
    qevObject &word = m_paket[m_sira];
    if (word.successpoint >= wordFullMark)
        return;
    ++word.successpoint;
    WordObj w;
    w.userid = m_user->id;
    w.wordID = word.wordID;
    w.wordlevel = word.wordlevel;
    w.successpoint = word.successpoint;
    m_db->updatewords(w);
}

void container::levelGuncelle()
{
    const LevelObj sum = Math_Helper::puanHesapla(m_paket);
    LevelObj row = *m_level;
    row.levelpoint = sum.levelpoint;
    row.iscomplate = sum.iscomplate;
    m_db->updatelevels(row);
}

void container::levelKontrol()
{
    if (m_levelPoint != LevelObj::fullMark)
        return;
    m_db->makeLevelComplated(*m_level);
    const SqLite::OpenedLevel opened = m_db->addNextLevel(*m_level);
    if (opened.objectId)
        BackendClient::sendLastLevel(*opened.objectId, opened.levelid); // not awaited
    // A fixed text, in every locale.
    auto *done = new okDialog(this);
    done->setOk(Texts::button("OK"));
    done->show(QStringLiteral("Tebrikler, Level ") + QString::number(m_level->levelno) +
               QStringLiteral(" Başarıyla Tamamlandı. Level ") +
               QString::number(m_level->levelno + 1) + QStringLiteral("'nin Klidi Açıldı! "));
}

void container::jokerKontrol(int puan)
{
    int carpan = 1;
    if (dogrucevap > 9)
        carpan = 4;
    else if (dogrucevap > 6)
        carpan = 3;
    else if (dogrucevap > 3)
        carpan = 2;
    m_toplampuan += puan * carpan;
    m_puan.setText(QString::number(m_toplampuan));

    if (dogrucevap == 3)
        uyaribas(Texts::alert("2X"));
    else if (dogrucevap == 6)
        uyaribas(Texts::alert("3X"));
    else if (dogrucevap == 9)
        uyaribas(Texts::alert("4X"));
}

void container::testKontrol()
{
    // The points at which the level home opens the next game.
    if (const GameTypes::GameType *game = GameTypes::unlockedAt(m_levelPoint))
        uyaribas(Texts::alert(game->unlocked));
}

void container::uyaribas(const QString &text)
{
    m_panoVisible = true;
    m_announcing = true;
    Q_EMIT panoVisibleChanged();
    new MakeSound(QStringLiteral("sound/win.mp3"));
    m_pano.setText(text);
    Q_EMIT announced(text);
}

void container::onTick()
{
    // The old exercise leaves the screen now and is deleted after the new
    // one's first frame.
    if (Exercise *old = m_exercise) {
        m_exercise = nullptr;
        disconnect(old, nullptr, this, nullptr);
        if (old->visual()) {
            old->visual()->setProperty("visible", false);
            m_retired.append(old);
            afterNextFrame([this, old = QPointer<Exercise>(old)] {
                m_retired.removeAll(old);
                UiObject::dispose(old);
            });
        } else {
            UiObject::dispose(old);
        }
    }
    std::optional<Next> next = std::exchange(m_next, std::nullopt);
    if (isPause || m_left || m_ended) {
        if (next)
            UiObject::dispose(next->exercise);
        return;
    }
    present(next ? std::move(*next) : prepare(false));
}

void container::removeExercise()
{
    UiObject::dispose(m_exercise);
    if (m_next) {
        UiObject::dispose(m_next->exercise);
        m_next.reset();
    }
    for (const QPointer<Exercise> &old : std::exchange(m_retired, {}))
        UiObject::dispose(old);
}

void container::sonucGoster()
{
    if (m_left || m_ended)
        return;
    m_ended = true;
    MakeSound::stopAll();
    if (m_level && m_db && m_toplampuan > m_level->record)
        dbGuard([&] { m_db->updatelevelRecord(*m_level, m_toplampuan); });
    m_zamanlayici.stop();
    // Nothing of the game stays on screen: a completion message still open
    // would cover the results, and the view turns away empty.
    for (PopUp *popUp : findChildren<PopUp *>(Qt::FindDirectChildrenOnly)) {
        if (popUp->isOpen())
            popUp->close(true);
    }
    removeExercise();
    Q_EMIT endedChanged();
    navigator()->push<ResultPage>(data, Transition::FlipDown);
}

void container::leave()
{
    m_left = true;
    if (m_clock)
        m_clock->tmr->stop();
    m_zamanlayici.stop();
}

void container::dur_clickHandler()
{
    // Also after time up: back from the results lands here, with no game left.
    if (m_left)
        return;
    leave();
    removeExercise();
    navigator()->push<giris>(data);
    MakeSound::stopAll();
}

bool container::backKeyPressed()
{
    leave();
    MakeSound::stopAll();
    return false;
}
