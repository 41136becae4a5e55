// The accessor's operations on learners, languages, level rows, level
// progress and word rows. The connection and the helpers are in SqLite.cpp.

#include "SqLite.h"

#include "records/ViewData.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// A null QString binds as SQL NULL; texts are stored as empty text instead.
QVariant text(const QString &value)
{
    // An empty but non-null QString passes unchanged, so null and empty both reach the column as
    // empty text.
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

// Downloaded words go in as UTF-8 bytes cast to text: text bound as UTF-16
// loses a leading U+FEFF (SQLite takes it for a byte-order mark).
QVariant exactText(const QString &value)
{
    QByteArray bytes = value.toUtf8();
    // toUtf8 of a null QString gives a null QByteArray, which would bind as SQL NULL, and CAST
    // keeps NULL as NULL.
    if (bytes.isNull())
        bytes = QByteArray("");
    // A QByteArray binds as a BLOB, so the placeholder must stand inside CAST(... AS TEXT), as in
    // insertQevObject. Without the cast SQLite would store a blob, which never compares equal to
    // text.
    return QVariant(bytes);
}

// The key of one userlevels row.
QVariantMap levelKey(const LevelObj &level)
{
    // The names are those of the placeholders in kLevelWhere, so a statement ending in that clause
    // needs all three entries.
    return {{QStringLiteral("userid"), level.userid},
            {QStringLiteral("learninglangid"), level.learninglangid},
            {QStringLiteral("levelid"), level.levelid}};
}

QVariantMap with(QVariantMap params, const QString &name, const QVariant &value)
{
    // params is a copy, so the caller's map stays as it was. insert replaces an entry of the same
    // name, which addNextLevel relies on to move levelid to the next level.
    params.insert(name, value);
    return params;
}

// The inner join drops a userlevels row whose levelid has no row in levels. The trailing space
// lets a WHERE follow directly.
const QString kLevelJoin =
    QStringLiteral("SELECT * FROM levels INNER JOIN userlevels ON levels.id = userlevels.levelid ");
// The leading space lets the clause follow a SET list directly. The column names are unqualified
// because the same text serves plain updates and the join, so each name may exist in only one of
// the two joined tables.
const QString kLevelWhere = QStringLiteral(
    " WHERE userid = :userid AND learninglangid = :learninglangid AND levelid = :levelid");

} // namespace

// ---- learners ------------------------------------------------------------

int SqLite::createUser(const UserObj &u)
{
    // The active flag is not among the columns, so a new learner becomes the active one only
    // through updateActiveUser.
    const QString sql = QStringLiteral(
        "INSERT INTO users (user, sex, email, date, usertype, mainlang, learninglang) "
        "VALUES (:user, :sex, :email, :date, :usertype, :mainlang, :learninglang)");
    QSqlQuery q = exec(sql, {{QStringLiteral("user"), text(u.user)},
                             {QStringLiteral("sex"), text(u.sex)},
                             {QStringLiteral("email"), text(u.email)},
                             {QStringLiteral("date"), text(u.date)},
                             {QStringLiteral("usertype"), text(u.usertype)},
                             {QStringLiteral("mainlang"), u.mainlang},
                             {QStringLiteral("learninglang"), u.learninglang}});
    // The id has to be read before finish(), which makes the query inactive; lastInsertId() then
    // returns an invalid value that converts to 0.
    const int id = q.lastInsertId().toInt();
    q.finish();
    return id;
}

int SqLite::updateUser(const UserObj &u)
{
    // Writes every listed column from u, so a partly filled record blanks the rest. isactive and
    // status are not listed and keep their values.
    execCount(QStringLiteral("UPDATE users SET user = :user, sex = :sex, email = :email, "
                             "usertype = :usertype, date = :date, mainlang = :mainlang, "
                             "learninglang = :learninglang WHERE id = :id"),
              {{QStringLiteral("user"), text(u.user)},
               {QStringLiteral("sex"), text(u.sex)},
               {QStringLiteral("email"), text(u.email)},
               {QStringLiteral("usertype"), text(u.usertype)},
               {QStringLiteral("date"), text(u.date)},
               {QStringLiteral("mainlang"), u.mainlang},
               {QStringLiteral("learninglang"), u.learninglang},
               {QStringLiteral("id"), u.id}});
    // Registration goes on after this step; it never depended on a match.
    return 1;
}

int SqLite::updateActiveUser(int id)
{
    // Touches this learner's row alone. For a single active learner, deactiveAlluser has to run
    // first, since it clears the flag on every row, this one included.
    return execCount(QStringLiteral("UPDATE users SET isactive = 1 WHERE id = :id"),
                     {{QStringLiteral("id"), id}});
}

int SqLite::deactiveAlluser()
{
    return execCount(QStringLiteral("UPDATE users SET isactive = 0"));
}

void SqLite::updateUserStatus(const UserObj &u)
{
    // Only u.id is read; the status in the record plays no part.
    execCount(QStringLiteral("UPDATE users SET status = 1 WHERE id = :id"),
              {{QStringLiteral("id"), u.id}});
}

std::optional<UserObj> SqLite::getUserByID(int id)
{
    return readOne<UserObj>(QStringLiteral("SELECT * FROM users WHERE id = :id"),
                            {{QStringLiteral("id"), id}});
}

// ---- languages -----------------------------------------------------------

QList<langObje> SqLite::getLangs()
{
    return readAll<langObje>(QStringLiteral("SELECT * FROM langs"));
}

// Joining on the level-1 row is what yields each language once; without that condition a language
// with 90 level rows would come back 90 times.
QList<langObje> SqLite::myLangs(int userId)
{
    // Every language of the learner has exactly one level-1 row.
    return readAll<langObje>(
        QStringLiteral("SELECT langs.id, langs.show, langs.ham, langs.eng, langs.levelcount, "
                       "langs.sortlang FROM langs INNER JOIN userlevels ON "
                       "userlevels.learninglangid = langs.id "
                       "WHERE userlevels.userid = :userid AND userlevels.levelid = 1"),
        {{QStringLiteral("userid"), userId}});
}

// ---- level rows ----------------------------------------------------------

int SqLite::levelExecute(const UserObj &user, const langObje &lang)
{
    // levelcount acts as a switch here, not as the number of rows: 0 gives levels 1 to 90, and any
    // other value, even 1, gives 1 to 180.
    const int count = lang.levelcount == 0 ? 90 : 180;
    // All rows in one transaction, so a crash half-way leaves none (a learner
    // with part of a language would count it as started for good). A failing
    // insert still keeps the rows before it: they are committed, then the
    // failure is reported. One prepared statement is re-bound per row.
    const QString sql =
        QStringLiteral("INSERT INTO userlevels (userid, learninglangid, levelid, "
                       "isopen) VALUES (:userid, :learninglangid, :levelid, :isopen)");
    // The transaction is driven by hand because transaction() rolls back on every exception, while
    // a failed insert here must keep the earlier rows.
    begin();
    QSqlQuery q(db());
    if (!q.prepare(sql)) {
        // The error is copied first, because replacing q on the next line discards it along with
        // the statement.
        const QSqlError error = q.lastError();
        q = QSqlQuery();
        rollback();
        throw DbError(QString(error.text() + QStringLiteral(" [") + sql + u']').toStdString(),
                      error.nativeErrorCode().toInt());
    }
    // These two values stay bound across exec() calls, so the loop sets only the level and its
    // open flag.
    q.bindValue(QStringLiteral(":userid"), user.id);
    q.bindValue(QStringLiteral(":learninglangid"), lang.id);
    for (int levelid = 1; levelid <= count; ++levelid) {
        q.bindValue(QStringLiteral(":levelid"), levelid);
        // Only level 1 starts open. The others are opened later, one at a time by addNextLevel or
        // as a range by openTillLastLevel.
        q.bindValue(QStringLiteral(":isopen"), levelid == 1 ? 1 : 0);
        m_busy = true;
        const bool ok = q.exec();
        m_busy = false;
        if (!ok) {
            const QSqlError error = q.lastError();
            q = QSqlQuery();
            // Commit, not rollback: if the insert for level 40 fails, levels 1 to 39 are stored
            // and the caller still gets the DbError.
            commit();
            throw DbError(QString(error.text() + QStringLiteral(" [") + sql + u']').toStdString(),
                          error.nativeErrorCode().toInt());
        }
    }
    // Releases the prepared statement before the commit, so that nothing of it is still pending on
    // the connection when the transaction ends.
    q = QSqlQuery();
    commit();
    return 1;
}

int SqLite::addUserLevel(int userid, int learninglangid, int levelid, int isopen)
{
    QSqlQuery q =
        exec(QStringLiteral("INSERT INTO userlevels (userid, learninglangid, levelid, "
                            "isopen) VALUES (:userid, :learninglangid, :levelid, :isopen)"),
             {{QStringLiteral("userid"), userid},
              {QStringLiteral("learninglangid"), learninglangid},
              {QStringLiteral("levelid"), levelid},
              {QStringLiteral("isopen"), isopen}});
    // This is the id of the new userlevels row, not the levelid; the other level methods find the
    // row by learner, language and levelid.
    const int rowid = q.lastInsertId().toInt();
    q.finish();
    return rowid;
}

// A database failure comes back as an empty list, which the caller cannot tell from a learner
// without levels; only the trace shows the difference. Exceptions other than DbError pass through.
QList<LevelObj> SqLite::getLevelsResult(const UserObj &user, const langObje &learningLang)
{
    try {
        return readLevels(user.id, learningLang.id);
    } catch (const DbError &e) {
        traceDbError(e);
        return {};
    }
}

QList<LevelObj> SqLite::getLevelRows(const UserObj &user, const langObje &learningLang, bool titles)
{
    // The level list shows an empty list rather than failing.
    try {
        return readLevelRows(user.id, learningLang.id, titles);
    } catch (const DbError &e) {
        traceDbError(e);
        return {};
    }
}

std::optional<LevelObj> SqLite::getLevel(const LevelObj &level)
{
    // Only the three key fields of the argument are used; everything in the result is read afresh
    // from the joined row.
    return readOne<LevelObj>(kLevelJoin + kLevelWhere, levelKey(level));
}

int SqLite::updateActiveLevel(const LevelObj &level)
{
    // Clearing covers every language: the learner has one active level in all.
    if (deactiveAllLevels(level.userid) == 0)
        return 0;
    // A result of 0 here means the key matched no row. The flags are already cleared by then, so
    // the learner has no active level until a call with a valid key.
    return execCount(QStringLiteral("UPDATE userlevels SET isactive = 1") + kLevelWhere,
                     levelKey(level));
}

int SqLite::deactiveAllLevels(int userid)
{
    // SQLite counts matched rows even when the value does not change, so 0 means the learner has
    // no level rows at all. updateActiveLevel stops on that.
    return execCount(QStringLiteral("UPDATE userlevels SET isactive = 0 WHERE userid = :userid"),
                     {{QStringLiteral("userid"), userid}});
}

std::optional<LevelObj> SqLite::getlastOpenedLevel(const LevelObj &level)
{
    // The levelid of the argument is ignored. Sorting by level id downwards and taking one row
    // gives the furthest open level: with 1 to 5 open, the result is level 5.
    return readOne<LevelObj>(kLevelJoin +
                                 QStringLiteral("WHERE userid = :userid AND learninglangid = "
                                                ":learninglangid AND isopen = 1 "
                                                "ORDER BY levels.id DESC LIMIT 1"),
                             {{QStringLiteral("userid"), level.userid},
                              {QStringLiteral("learninglangid"), level.learninglangid}});
}

int SqLite::openTillLastLevel(int lastlevel)
{
    // Runs right after registration, when the learner's rows are the only ones.
    return execCount(
        QStringLiteral("UPDATE userlevels SET isopen = 1 WHERE levelid >= 2 AND levelid <= :last"),
        {{QStringLiteral("last"), lastlevel}});
}

// ---- level progress ------------------------------------------------------

void SqLite::updatelevels(const LevelObj &level)
{
    // Both values are written as given, so iscomplate 0 also takes back an earlier completion. A
    // record straight from Math_Helper::puanHesapla has only these two fields set; its learner,
    // language and level must be filled in before it comes here.
    execCount(QStringLiteral("UPDATE userlevels SET levelpoint = :levelpoint, iscomplate = "
                             ":iscomplate") +
                  kLevelWhere,
              with(with(levelKey(level), QStringLiteral("levelpoint"), level.levelpoint),
                   QStringLiteral("iscomplate"), level.iscomplate));
}

int SqLite::makeLevelComplated(const LevelObj &level)
{
    // Sets the flag alone and leaves levelpoint as it is, unlike updatelevels.
    return execCount(QStringLiteral("UPDATE userlevels SET iscomplate = 1") + kLevelWhere,
                     levelKey(level));
}

SqLite::OpenedLevel SqLite::addNextLevel(const LevelObj &level)
{
    OpenedLevel opened;
    opened.levelid = level.levelid + 1;
    // On a language's last level no row matches; the back-end still hears of it.
    execCount(QStringLiteral("UPDATE userlevels SET isopen = 1") + kLevelWhere,
              with(levelKey(level), QStringLiteral("levelid"), opened.levelid));
    // date holds the back-end object id of a registered learner.
    if (const std::optional<UserObj> user = getUserByID(level.userid))
        opened.objectId = user->date;
    // objectId stays unset when the learner has no row. A learner whose date is empty text gives
    // an objectId that is set but empty.
    return opened;
}

int SqLite::updateActiveGame(const LevelObj &level, const QString &code)
{
    execCount(QStringLiteral("UPDATE userlevels SET activegame = :code") + kLevelWhere,
              with(levelKey(level), QStringLiteral("code"), text(code)));
    // The result is a constant: a failure arrives as a DbError, and a key without a row goes
    // unreported.
    return 0;
}

void SqLite::updatelevelRecord(const LevelObj &level, int score)
{
    // Overwrites the stored record without comparing, so whether the score beats it has to be
    // decided before the call.
    execCount(QStringLiteral("UPDATE userlevels SET record = :score") + kLevelWhere,
              with(levelKey(level), QStringLiteral("score"), score));
}

int SqLite::updatelastpart(const LevelObj &level, int part)
{
    execCount(QStringLiteral("UPDATE userlevels SET lastpart = :part") + kLevelWhere,
              with(levelKey(level), QStringLiteral("part"), part));
    // Constant as well; it does not show that a row was changed.
    return 1;
}

// ---- word rows -----------------------------------------------------------

QList<qevObject> SqLite::getWordsResult(const ViewData &data)
{
    // Without these the key cannot be built; an empty list would make the
    // level home build a package under a wrong key, so this fails instead.
    if (!data.user || !data.learnl || !data.lessonNo)
        throw DbError("getWordsResult: the view data has no learner, learning language or level");
    // The game reads a package for every question: the language rows do not
    // change while the accessor lives, so the main language is read once.
    if (!m_mainLang || m_mainLang->id != data.user->mainlang)
        m_mainLang = getLangByID(data.user->mainlang);
    // A failed lookup leaves m_mainLang empty, so nothing wrong is cached and the next call
    // queries again.
    if (!m_mainLang)
        throw DbError("getWordsResult: the learner's main language is not in langs");
    const QString key = wordLevel(m_mainLang->sortlang, data.learnl->sortlang, *data.lessonNo);
    return readWords(data.user->id, key);
}

int SqLite::insertQevObject(const qevObject &q)
{
    // Only the two word texts go through exactText, and so only their placeholders carry the CAST;
    // the other texts are bound as ordinary strings.
    QSqlQuery query =
        exec(QStringLiteral("INSERT INTO words (userid, wordlevel, wordID, mainword, learningword, "
                            "ses, img, successpoint) VALUES (:userid, :wordlevel, :wordID, "
                            "CAST(:mainword AS TEXT), CAST(:learningword AS TEXT), :ses, :img, "
                            ":successpoint)"),
             {{QStringLiteral("userid"), q.userid},
              {QStringLiteral("wordlevel"), text(q.wordlevel)},
              {QStringLiteral("wordID"), q.wordID},
              {QStringLiteral("mainword"), exactText(q.mainword)},
              {QStringLiteral("learningword"), exactText(q.learningword)},
              {QStringLiteral("ses"), text(q.ses)},
              {QStringLiteral("img"), text(q.img)},
              {QStringLiteral("successpoint"), q.successpoint}});
    // The row's own id, distinct from wordID, which is the value updatewords matches on.
    const int id = query.lastInsertId().toInt();
    query.finish();
    return id;
}

bool SqLite::wordsExist(int userid, const QString &wordlevel)
{
    QSqlQuery q =
        exec(QStringLiteral(
                 "SELECT 1 FROM words WHERE userid = :userid AND wordlevel = :wordlevel LIMIT 1"),
             {{QStringLiteral("userid"), userid}, {QStringLiteral("wordlevel"), text(wordlevel)}});
    // One fetched row is answer enough, hence LIMIT 1. The result must be taken before finish(),
    // which drops it and ends the read.
    const bool any = q.next();
    q.finish();
    return any;
}

void SqLite::updatewords(const WordObj &w)
{
    // Learner, word and level key must all match; otherwise nothing changes and nothing is
    // reported. The successpoint values of a package are what puanHesapla adds up to the level's
    // points.
    execCount(QStringLiteral("UPDATE words SET successpoint = :successpoint WHERE userid = :userid "
                             "AND wordID = :wordID AND wordlevel = :wordlevel"),
              {{QStringLiteral("successpoint"), w.successpoint},
               {QStringLiteral("userid"), w.userid},
               {QStringLiteral("wordID"), w.wordID},
               {QStringLiteral("wordlevel"), text(w.wordlevel)}});
}

int SqLite::removeDBVariables(const LevelObj &level)
{
    // The key is built exactly as getWordsResult builds it, so the rows the
    // level home reads are the ones removed.
    const std::optional<UserObj> user = getUserByID(level.userid);
    // 0 covers an unknown learner, an unknown language and a package without rows alike; in none
    // of these cases is anything deleted.
    if (!user)
        return 0;
    const std::optional<langObje> mainLang = getLangByID(user->mainlang);
    const std::optional<langObje> learningLang = getLangByID(level.learninglangid);
    if (!mainLang || !learningLang)
        return 0;
    // The key uses level.levelno, while the userlevels methods go by levelid, so the caller's
    // record needs levelno filled in too.
    return execCount(
        QStringLiteral("DELETE FROM words WHERE userid = :userid AND wordlevel = :wordlevel"),
        {{QStringLiteral("userid"), level.userid},
         {QStringLiteral("wordlevel"),
          wordLevel(mainLang->sortlang, learningLang->sortlang, level.levelno)}});
}

// ---- operations no screen uses --------------------------------------------

std::optional<tokenObject> SqLite::getTokens()
{
    std::optional<tokenObject> first =
        readOne<tokenObject>(QStringLiteral("SELECT * FROM tokens LIMIT 1"));
    if (first)
        return first;
    // On an empty table a blank row is added and this call still returns nothing; the next call
    // finds that row and returns it.
    const QString empty = QStringLiteral("");
    execCount(QStringLiteral("INSERT INTO tokens (facebook, google, twitter) VALUES (:facebook, "
                             ":google, :twitter)"),
              {{QStringLiteral("facebook"), empty},
               {QStringLiteral("google"), empty},
               {QStringLiteral("twitter"), empty}});
    return std::nullopt;
}

int SqLite::updateTokens(const tokenObject &t)
{
    // Changes only the row with id 1 and never inserts, so without that row the tokens are not
    // stored.
    execCount(QStringLiteral("UPDATE tokens SET facebook = :facebook, google = :google, twitter = "
                             ":twitter WHERE id = 1"),
              {{QStringLiteral("facebook"), text(t.facebook)},
               {QStringLiteral("google"), text(t.google)},
               {QStringLiteral("twitter"), text(t.twitter)}});
    return 0;
}

int SqLite::deleteUser(int id)
{
    // One map serves all three statements: :id is the learner's id, matched against id in users
    // and against userid in the other two tables.
    const QVariantMap user{{QStringLiteral("id"), id}};
    execCount(QStringLiteral("DELETE FROM users WHERE id = :id"), user);
    execCount(QStringLiteral("DELETE FROM userlevels WHERE userid = :id"), user);
    // The count is that of the deleted word rows alone, so it is 0 for a learner without words
    // even though the learner's own row went.
    return execCount(QStringLiteral("DELETE FROM words WHERE userid = :id"), user);
}

void SqLite::fbShared(int userid)
{
    // Qt's SQLite driver binds a bool as an integer, so the column receives 1.
    execCount(QStringLiteral("UPDATE users SET fbwallshare = :shared WHERE id = :id"),
              {{QStringLiteral("shared"), true}, {QStringLiteral("id"), userid}});
}
