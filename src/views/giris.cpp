/*
 * Drives the level home: creation reads one level through the database and fills the labels, the
 * progress bar and the game buttons from it. Starting a game takes two steps. A tap records the
 * game's code and asks the view to play the effect; the effect's end comes back with the same
 * code, stores the choice and pushes the game's view. The view data object is shared with the
 * views pushed from here, so the languages kept at creation are written back into it before a game
 * or the results open.
 */
#include "giris.h"

#include "Konular.h"
#include "ResetAll.h"
#include "ResultPage.h"
#include "chatWithOthers.h"
#include "container.h"
#include "main/database/SqLite.h"
#include "main/helper/Math_Helper.h"
#include "ogretici.h"
#include "platform/Device.h"
#include "platform/Navigator.h"
#include "platform/Texts.h"
#include "qev/MakePackage.h"
#include "records/ViewData.h"
#include "testler/GameTypes.h"

#include <algorithm>

namespace {
QList<GameButton> gameButtons()
{
    QList<GameButton> out;
    for (const GameTypes::GameType &g : GameTypes::all())
        out.append({QLatin1String(g.code), QLatin1String(g.button), Texts::button(g.label),
                    QLatin1String(g.picture), g.unlockPoints, g.unlockPoints == 0});
    return out;
}
} // namespace

giris::giris(QObject *parent) : View(parent), m_games(gameButtons()) {}
// Defined here because the header only forward-declares SqLite, and unique_ptr needs the complete
// type to delete it.
giris::~giris() = default;

void giris::onCreationComplete()
{
    // An early return leaves m_db null, which later keeps don_effectEndHandler from starting a
    // game.
    if (!data || !data->user || !data->levelobje)
        return; // pushed without its level: nothing to show
    try {
        m_db = std::make_unique<SqLite>();
    } catch (const DbError &e) {
        traceDbError(e);
        return;
    }
    buildPackageIfMissing();
    init();
}

void giris::buildPackageIfMissing()
{
    dbGuard([this] {
        if (m_db->getWordsResult(*data).isEmpty())
            new MakePackage(data, this); // runs on its own and deletes itself; not awaited
    });
}

void giris::init()
{
    m_user = data->user;
    m_handedLevel = data->levelobje;
    m_learnl = data->learnl;
    m_mainl = data->mainl;

    // m_level stays empty when the read throws or finds no row.
    dbGuard([this] { m_level = m_db->getLevel(*m_handedLevel); });
    // A row that cannot be read again: show the level as it was handed in.
    const LevelObj &level = m_level ? *m_level : *m_handedLevel;

    m_points = level.levelpoint;

    m_lbluser.setText(m_user->user);
    // Points may exceed fullMark, so the percentage and the shown number are capped, while
    // m_points stays uncapped for the unlock checks.
    m_tamamlananYuzde = std::min(Math_Helper::yuzdeHesapla(m_points, LevelObj::fullMark), 100);
    m_yuzde.setValue(m_tamamlananYuzde);
    m_lbllevelpoint.setText(QString::number(std::min(m_points, LevelObj::fullMark)));

    // Without a learning language this stays empty and the label for level 3 reads " Level 3".
    QString language;
    if (m_learnl)
        language = Device::languageCode() == QLatin1String("tr") ? m_learnl->show : m_learnl->eng;
    m_lblLevel.setText(language + QStringLiteral(" Level ") + QString::number(level.levelno));
    m_games.setPoints(m_points);
    Q_EMIT percentChanged();
}

bool giris::gameEnabled(const QString &code) const
{
    // An unknown code counts as disabled. With unlockPoints at 10, 9 points give false and 10 give
    // true.
    const GameTypes::GameType *game = GameTypes::find(code);
    return game && m_points >= game->unlockPoints;
}

QString giris::percentText() const
{
    return Texts::button("PERCENT", {QString::number(m_tamamlananYuzde)});
}

void giris::gameButton_clickHandler(const QString &code)
{
    // One effect at a time, so a second tap cannot start a second game.
    if (!gameEnabled(code) || !m_donTarget.isEmpty())
        return;
    // Set before donPlay, so an effect that ends at once already finds its code here.
    m_donTarget = code;
    Q_EMIT donChanged();
    Q_EMIT donPlay(code);
}

void giris::don_effectEndHandler(const QString &code)
{
    if (m_donTarget.isEmpty() || code != m_donTarget)
        return;
    // Cleared before the checks below, so the buttons respond again even if no game starts.
    m_donTarget.clear();
    Q_EMIT donChanged();
    if (!data || !m_db || !m_handedLevel)
        return;

    writeBackLanguages();
    data->soruTipi = code;
    const LevelObj &level = m_level ? *m_level : *m_handedLevel;
    if (!dbGuard([&] { m_db->updateActiveGame(level, code); }))
        return;
    // Every game but the tutor shares container, which picks its questions by the soruTipi set
    // above.
    if (code == QLatin1String(GameTypes::tutor))
        navigator()->push<ogretici>(data);
    else
        navigator()->push<container>(data);
}

void giris::writeBackLanguages()
{
    // Another view (the language pop-up) may have changed them meanwhile.
    data->learnl = m_learnl;
    data->mainl = m_mainl;
}

void giris::btnResult_clickHandler()
{
    openResults();
}

void giris::chatting_clickHandler()
{
    openChat();
}

void giris::btnMenu_clickHandler()
{
    openViewMenu();
}

QStringList giris::menuLabels() const
{
    return {Texts::button("RESET_ALL"), Texts::button("LEVELS"), Texts::button("RESULTS"),
            Texts::button("CHAT"), Texts::button("QUIT")};
}

void giris::onMenuEntry(int index)
{
    // The cases follow the order of menuLabels; change both together.
    switch (index) {
    case 0:
        resetAll();
        break;
    case 1:
        openLevels();
        break;
    case 2:
        openResults();
        break;
    case 3:
        openChat();
        break;
    case 4:
        navigator()->quit();
        break;
    default:
        break;
    }
}

bool giris::backKeyPressed()
{
    navigator()->quit();
    return true;
}

void giris::openResults()
{
    if (!data)
        return;
    writeBackLanguages();
    navigator()->push<ResultPage>(data, Transition::FlipDown);
}

void giris::openLevels()
{
    navigator()->push<Konular>(data, Transition::SlideUp);
}

void giris::openChat()
{
    navigator()->push<chatWithOthers>(data);
}

void giris::resetAll()
{
    // Once the inner callback has run, m_db is null and a finished effect starts no game.
    ResetAll::ask(this, [this](bool commit) {
        if (commit)
            ResetAll::deleteDatabaseFolder(this, [this] { m_db.reset(); });
    });
}
