/*
 * Gives each accessor a SQLite connection, shared with the others of its thread that use the same
 * file, and runs statements that throw DbError when they fail. A new connection goes through
 * connectDB, which probes the file, and then createTables, which acts on what the probe found; a
 * shared one skips both. Most reads go through Qt queries and RecordReader, while words and level
 * lists are read from the sqlite3 handle by column position. Both ways keep prepared statements in
 * the accessor, so these must be released before the connection closes.
 */
#include "SqLite.h"

#include "platform/Device.h"
#include "platform/Logging.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>
#include <sys/stat.h>

#include <tuple>

namespace {
// Qt keeps connection names in one registry for the whole process, so the number has to be unique
// across threads.
QAtomicInt g_connectionCounter;

// This thread's open connections, by name: opening one costs more than most
// of what a screen reads, and each screen has an accessor of its own.
struct OpenConnection {
    QString path;
    // How many accessors share the connection; the one that brings it to 0 closes it.
    int users = 0;
    dev_t device = 0; // the file it was opened on: a file put in its place
    ino_t inode = 0;  // (a reset, one set aside) gets a connection of its own
};
// Per thread, because a QSqlDatabase connection may be used only in the thread that created it.
thread_local QHash<QString, OpenConnection> t_open;

// Returns false and leaves both outputs untouched when stat fails, for instance because the file
// does not exist yet.
bool fileIdentity(const QString &path, dev_t &device, ino_t &inode)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    device = st.st_dev;
    inode = st.st_ino;
    return true;
}

[[noreturn]] void fail(const QSqlError &error, const QString &sql)
{
    throw DbError(QString(error.text() + QStringLiteral(" [") + sql + u']').toStdString(),
                  error.nativeErrorCode().toInt());
}
} // namespace

void traceDbError(const DbError &e, std::source_location at)
{
    // The message is put together only when debug output of lcStore is switched on.
    qCDebug(lcStore).noquote().nospace()
        << "absorbed at " << QFileInfo(QString::fromUtf8(at.file_name())).fileName() << ':'
        << at.line() << ": " << QString::fromStdString(e.what()) << " (code " << e.code() << ')';
}

SqLite::SqLite()
{
    const QString path = databasePath();
    dev_t device = 0;
    ino_t inode = 0;
    // Without open connections the stat is skipped. When the file cannot be found, no open
    // connection can be matched to it and a new one is made.
    if (!t_open.isEmpty() && fileIdentity(path, device, inode)) {
        for (auto open = t_open.begin(); open != t_open.end(); ++open) {
            // The path alone is not enough: a replaced file has the same path but another inode,
            // and the old connection would go on using the old file.
            if (open->path == path && open->device == device && open->inode == inode &&
                QSqlDatabase::database(open.key(), false).isOpen()) {
                m_connection = open.key();
                ++open->users;
                return;
            }
        }
    }
    m_connection = QStringLiteral("tolvinar-%1").arg(g_connectionCounter.fetchAndAddRelaxed(1));
    // If this throws, the destructor does not run; connectDB removes its connection itself, and
    // t_open has no entry for it yet.
    connectDB();
    createTables();
    OpenConnection opened{path, 1};
    // Read after the open, because opening may have just created the file.
    fileIdentity(path, opened.device, opened.inode);
    t_open.insert(m_connection, opened);
}

SqLite::~SqLite()
{
    // Statements go before their connection.
    for (const auto &kept : m_rawStatements)
        sqlite3_finalize(kept.second);
    m_prepared.clear();
    const auto open = t_open.find(m_connection);
    if (open != t_open.end()) {
        // Another accessor still uses the connection, so only this one's statements go.
        if (--open->users > 0)
            return;
        t_open.erase(open);
    }
    {
        // The handle lives in a block of its own: removeDatabase needs all handles and queries of
        // the connection gone, or Qt warns that it is still in use.
        QSqlDatabase handle = QSqlDatabase::database(m_connection, false);
        if (handle.isValid())
            handle.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

QString SqLite::databaseFolder()
{
    return Device::documentsFolder() + u'/' + Device::appId();
}

QString SqLite::databasePath()
{
    return databaseFolder() + u'/' + dbName;
}

QString SqLite::wordLevel(const QString &mainSortlang, const QString &learningSortlang, int levelNo)
{
    // The parts are joined without a separator: "en", "de" and 3 give "ende3".
    return mainSortlang + learningSortlang + QString::number(levelNo);
}

QSqlDatabase SqLite::db() const
{
    // Looked up by name at each use, so no stored handle stands in the way of removeDatabase. The
    // false keeps the lookup from opening a closed connection.
    return QSqlDatabase::database(m_connection, false);
}

void SqLite::connectDB()
{
    QSqlDatabase handle = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    // SQLite creates a missing file but not its folder.
    QDir().mkpath(databaseFolder());
    handle.setDatabaseName(databasePath());
    // A statement that meets another connection's lock waits up to 2000 ms before it fails as
    // busy.
    handle.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
    if (!handle.open()) {
        // The error is copied first, since the handle has to be let go before its connection can
        // be removed.
        const QSqlError error = handle.lastError();
        handle = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
        throw DbError(error.text().toStdString(), error.nativeErrorCode().toInt());
    }
    // WAL keeps autocommit inserts cheap; NORMAL is durable enough for a
    // learner's progress and avoids an fsync per statement.
    QSqlQuery pragma(handle);
    pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    pragma.finish();
    pragma.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    pragma.finish();
    // A file that is not a database opens fine; its first statement fails.
    // The same look tells what the open has to add to the file.
    if (!pragma.exec(QStringLiteral(
            "SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'tokens'), "
            "(SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'users'), "
            "(SELECT count(*) FROM pragma_table_info('users') WHERE name = 'fbwallshare')")) ||
        !pragma.next()) {
        const QSqlError error = pragma.lastError();
        // The query holds on to the connection as well, so it is dropped before the handle.
        pragma = QSqlQuery();
        handle.close();
        handle = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
        throw DbError(error.text().toStdString(), error.nativeErrorCode().toInt());
    }
    m_addTokens = pragma.value(0).toInt() == 0;
    // Counts of 1 and 0 mean users exists without the column, so it is added. In an empty file
    // both are 0 and the ALTER, which needs the table, is not tried.
    m_addColumn = pragma.value(1).toInt() > 0 && pragma.value(2).toInt() == 0;
    pragma.finish();
}

void SqLite::createTables()
{
    // Only what the file lacks; a failure ends the additions, and the file
    // is judged by its tables afterwards (tablesPresent).
    try {
        if (m_addTokens)
            sqlExecute(QStringLiteral("CREATE TABLE IF NOT EXISTS tokens (id INTEGER PRIMARY KEY, "
                                      "facebook TEXT, google TEXT, twitter TEXT)"));
        if (m_addColumn)
            sqlExecute(QStringLiteral("ALTER TABLE users ADD COLUMN fbwallshare BOOL"));
    } catch (const DbError &e) {
        traceDbError(e);
    }
}

void SqLite::sqlExecute(const QString &statement)
{
    QSqlQuery q(db());
    m_busy = true;
    // m_busy is cleared before fail() can throw, so a failed statement does not leave it set.
    const bool ok = q.exec(statement);
    m_busy = false;
    if (!ok)
        fail(q.lastError(), statement);
    q.finish();
}

bool SqLite::tablesPresent()
{
    QSqlQuery q = exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    q.finish();
    // The tokens table is not asked for, as createTables adds it when it is missing. Names must
    // match in case too.
    for (const char *table : {"langs", "levels", "users", "userlevels", "words"})
        if (!names.contains(QString::fromLatin1(table)))
            return false;
    return true;
}

// For one-off statements: the query is prepared anew for each call and handed to the caller, who
// reads its rows and finishes it.
QSqlQuery SqLite::exec(const QString &sql, const QVariantMap &params)
{
    QSqlQuery q(db());
    // Forward-only has to be set before the query runs; rows are then not cached, and the caller
    // can only step on with next().
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        fail(q.lastError(), sql);
    run(q, sql, params);
    return q;
}

// Prepares each SQL text once per accessor and returns the kept query itself, not a copy. Running
// the same text again restarts that query, so its rows must be read and finished before then.
QSqlQuery &SqLite::execKept(const QString &sql, const QVariantMap &params)
{
    auto it = m_prepared.find(sql);
    if (it == m_prepared.end()) {
        QSqlQuery q(db());
        q.setForwardOnly(true);
        // Throws before the query is stored, so a text that failed to prepare is tried afresh next
        // time.
        if (!q.prepare(sql))
            fail(q.lastError(), sql);
        it = m_prepared.emplace(sql, std::move(q)).first;
    }
    run(it->second, sql, params);
    return it->second;
}

void SqLite::run(QSqlQuery &q, const QString &sql, const QVariantMap &params)
{
    // Keys come without the colon: "id" is bound to the placeholder :id.
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bindValue(u':' + it.key(), it.value());
    m_busy = true;
    const bool ok = q.exec();
    m_busy = false;
    if (!ok) {
        q.finish();
        fail(q.lastError(), sql);
    }
}

int SqLite::execCount(const QString &sql, const QVariantMap &params)
{
    QSqlQuery &q = execKept(sql, params);
    // Has to be read before finish(), as an inactive query reports -1.
    const int rows = q.numRowsAffected();
    q.finish();
    return rows;
}

template <class Record> QList<Record> SqLite::readAll(const QString &sql, const QVariantMap &params)
{
    QSqlQuery &q = execKept(sql, params);
    QList<Record> out;
    // Made once from the result's columns and used for each row of the loop.
    const RecordReader<Record> reader(q.record());
    while (q.next())
        out.append(reader.read(q));
    if (q.lastError().isValid()) {
        q.finish();
        fail(q.lastError(), sql);
    }
    q.finish();
    return out;
}

// Reads the first row at most and lets finish() discard the rest; no row gives an empty optional.
template <class Record>
std::optional<Record> SqLite::readOne(const QString &sql, const QVariantMap &params)
{
    QSqlQuery &q = execKept(sql, params);
    std::optional<Record> out;
    if (q.next())
        out = RecordReader<Record>(q.record()).read(q);
    else if (q.lastError().isValid()) {
        q.finish();
        fail(q.lastError(), sql);
    }
    q.finish();
    return out;
}

void SqLite::begin()
{
    // Every db() call returns a handle to the same connection, so the second one still sees the
    // error of the first.
    if (!db().transaction())
        fail(db().lastError(), QStringLiteral("BEGIN"));
}

void SqLite::commit()
{
    if (!db().commit())
        fail(db().lastError(), QStringLiteral("COMMIT"));
}

void SqLite::rollback()
{
    // The result is ignored and nothing is thrown, so a caller already handling an error keeps
    // that error.
    db().rollback();
}

// The reads that run most, many rows at a time (the words of a level for
// every question, the level list's rows), go to the connection's own handle
// with statements prepared once: a value wrapped per column cost more than
// the read itself.
namespace {
// A NULL column leaves the member at its default.
void assignRaw(int &to, sqlite3_stmt *st, int i)
{
    if (sqlite3_column_type(st, i) != SQLITE_NULL)
        to = sqlite3_column_int(st, i);
}
// Text is stored as UTF-8. The decoder takes a leading U+FEFF for a
// byte-order mark and drops it; a stored one is part of the text.
void assignRaw(QString &to, sqlite3_stmt *st, int i)
{
    // Asked for before the size: sqlite3_column_bytes then counts the bytes of this UTF-8 form.
    // NULL comes back as a null pointer and leaves the member as it was.
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
    if (!bytes)
        return;
    const int size = sqlite3_column_bytes(st, i);
    to = QString::fromUtf8(bytes, size);
    // The bytes EF BB BF 41 decode to "A" alone; the prepend restores the stored mark in front of
    // it.
    if (size >= 3 && qstrncmp(bytes, "\xEF\xBB\xBF", 3) == 0)
        to.prepend(QChar(0xFEFF));
}

// The statement's columns are those of the tuple, in that order.
template <class Record, class Columns> Record readRawRow(sqlite3_stmt *st, const Columns &columns)
{
    Record out;
    std::apply(
        [&](const auto &...column) {
            // The comma fold runs from left to right, so i is 0 for the first entry of the tuple,
            // 1 for the second and so on. A SELECT list in another order would fill the wrong
            // members.
            int i = 0;
            (assignRaw(out.*(column.member), st, i++), ...);
        },
        columns);
    return out;
}

// What a level-list row shows, after the level id its whole record is read by.
constexpr auto kLevelRowColumns =
    std::tuple{column("levelid", &LevelObj::levelid), column("levelno", &LevelObj::levelno),
               column("isopen", &LevelObj::isopen), column("levelpoint", &LevelObj::levelpoint),
               column("title", &LevelObj::title)};
// For the statement that does not select the title, which then keeps its default.
constexpr auto kUntitledLevelRowColumns =
    std::tuple{column("levelid", &LevelObj::levelid), column("levelno", &LevelObj::levelno),
               column("isopen", &LevelObj::isopen), column("levelpoint", &LevelObj::levelpoint)};
} // namespace

// Runs a kept statement with userid as ?1 and, as ?2, the text when one is given or else the
// number in other. Each row becomes a Record through columns, which must list the members in the
// order of the SELECT.
template <class Record, class Columns>
QList<Record> SqLite::readRaw(const char *sql, int userid, int other, const QString *text,
                              const Columns &columns)
{
    // Fetched once per accessor. The type name is checked before the cast; if the driver gives no
    // sqlite3 pointer, m_handle stays null and the call fails below.
    if (!m_handle) {
        const QVariant driverHandle = db().driver()->handle();
        if (driverHandle.isValid() && qstrcmp(driverHandle.typeName(), "sqlite3*") == 0)
            m_handle = *static_cast<sqlite3 *const *>(driverHandle.constData());
    }
    sqlite3 *handle = m_handle;
    // A reference to the stored entry: the prepare below writes the statement through it, and the
    // next call with this sql finds it ready.
    sqlite3_stmt *&kept = m_rawStatements[sql];
    // Takes the code and message before the reset, then leaves the statement ready for another
    // call. It always throws, so nothing after a failHere() runs.
    auto failHere = [&] {
        const int code = handle ? sqlite3_extended_errcode(handle) : 0;
        const QString message = handle ? QString::fromUtf8(sqlite3_errmsg(handle))
                                       : QStringLiteral("the connection is closed");
        if (kept)
            sqlite3_reset(kept);
        m_busy = false;
        throw DbError(
            QString(message + QStringLiteral(" [") + QLatin1StringView(sql) + u']').toStdString(),
            code);
    };
    if (!handle)
        failHere();
    if (!kept &&
        sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, &kept, nullptr) != SQLITE_OK)
        failHere();
    sqlite3_stmt *st = kept;
    // SQLITE_STATIC makes SQLite read this buffer without copying it, so bytes has to live until
    // the last step. The next call binds its own buffer before it steps.
    const QByteArray bytes = text ? text->toUtf8() : QByteArray();
    if (sqlite3_bind_int(st, 1, userid) != SQLITE_OK ||
        (text ? sqlite3_bind_text(st, 2, bytes.constData(), int(bytes.size()), SQLITE_STATIC)
              : sqlite3_bind_int(st, 2, other)) != SQLITE_OK)
        failHere();
    QList<Record> out;
    m_busy = true;
    int step;
    while ((step = sqlite3_step(st)) == SQLITE_ROW)
        out.append(readRawRow<Record>(st, columns));
    // Any end other than SQLITE_DONE is an error, and the rows read so far are dropped with the
    // throw.
    if (step != SQLITE_DONE)
        failHere();
    m_busy = false;
    // Without the reset the statement would refuse new bindings at the next call.
    sqlite3_reset(st);
    return out;
}

QList<qevObject> SqLite::readWords(int userid, const QString &wordlevel)
{
    static const char sql[] = "SELECT id, userid, wordlevel, wordID, ses, img, mainword, "
                              "learningword, successpoint FROM words WHERE userid = ?1 AND "
                              "wordlevel = ?2 ORDER BY wordID ASC";
    // The 0 is not used, because a text is given for ?2.
    return readRaw<qevObject>(sql, userid, 0, &wordlevel, qevObject::columns());
}

QList<LevelObj> SqLite::readLevels(int userid, int learninglangid)
{
    // levels.id and levelid are equal by the join, yet both are selected because the record's
    // columns are read by position.
    static const char sql[] =
        "SELECT levels.id, levelno, title, userid, levelid, isopen, iscomplate, isactive, "
        "levelpoint, learninglangid, activegame, record, lastpart FROM levels INNER JOIN "
        "userlevels ON levels.id = userlevels.levelid WHERE userid = ?1 AND "
        "learninglangid = ?2 ORDER BY levelid ASC";
    return readRaw<LevelObj>(sql, userid, learninglangid, nullptr, LevelObj::columns());
}

QList<LevelObj> SqLite::readLevelRows(int userid, int learninglangid, bool titles)
{
    static const char titled[] =
        "SELECT levelid, levelno, isopen, levelpoint, title FROM levels INNER JOIN userlevels "
        "ON levels.id = userlevels.levelid WHERE userid = ?1 AND learninglangid = ?2 "
        "ORDER BY levelid ASC";
    static const char untitled[] =
        "SELECT levelid, levelno, isopen, levelpoint FROM levels INNER JOIN userlevels "
        "ON levels.id = userlevels.levelid WHERE userid = ?1 AND learninglangid = ?2 "
        "ORDER BY levelid ASC";
    // Each variant pairs its SQL with the tuple of the same columns; they have to be changed
    // together.
    QList<LevelObj> rows =
        titles ? readRaw<LevelObj>(titled, userid, learninglangid, nullptr, kLevelRowColumns)
               : readRaw<LevelObj>(untitled, userid, learninglangid, nullptr,
                                   kUntitledLevelRowColumns);
    // These members are known without reading them: the join makes id equal to levelid, and the
    // WHERE clause fixes the other two to the arguments. Members neither selected nor set here
    // keep their defaults.
    for (LevelObj &row : rows) {
        row.id = row.levelid; // the join's
        row.userid = userid;
        row.learninglangid = learninglangid;
    }
    return rows;
}

// ---- start-up reads ------------------------------------------------------

bool SqLite::langObjeExists()
{
    // LIMIT 1 ends the search at the first row, so the table is not counted.
    QSqlQuery q = exec(QStringLiteral("SELECT 1 FROM langs LIMIT 1"));
    const bool any = q.next();
    q.finish();
    return any;
}

// Despite its name it returns the whole user record, or an empty optional when no user is active.
std::optional<UserObj> SqLite::activeMemberExists()
{
    return readOne<UserObj>(QStringLiteral("SELECT * FROM users WHERE isactive = 1 LIMIT 1"));
}

std::optional<LevelObj> SqLite::getActiveLevel()
{
    // The filter is isactive alone; the user is not part of the condition.
    return readOne<LevelObj>(
        QStringLiteral("SELECT * FROM levels INNER JOIN userlevels ON levels.id = "
                       "userlevels.levelid WHERE userlevels.isactive = 1 LIMIT 1"));
}

std::optional<langObje> SqLite::getLangByID(int id)
{
    return readOne<langObje>(QStringLiteral("SELECT * FROM langs WHERE id = :id"),
                             {{QStringLiteral("id"), id}});
}

// The remaining operations live in SqLiteOps.cpp; they use the private
// helpers above, so instantiate those for the record types here.
template QList<UserObj> SqLite::readAll<UserObj>(const QString &, const QVariantMap &);
template QList<langObje> SqLite::readAll<langObje>(const QString &, const QVariantMap &);
template QList<LevelObj> SqLite::readAll<LevelObj>(const QString &, const QVariantMap &);
template QList<qevObject> SqLite::readAll<qevObject>(const QString &, const QVariantMap &);
template QList<tokenObject> SqLite::readAll<tokenObject>(const QString &, const QVariantMap &);
// A record type used in another source file without a line here compiles but does not link,
// because the template bodies are visible only in this one.
template std::optional<UserObj> SqLite::readOne<UserObj>(const QString &, const QVariantMap &);
template std::optional<langObje> SqLite::readOne<langObje>(const QString &, const QVariantMap &);
template std::optional<LevelObj> SqLite::readOne<LevelObj>(const QString &, const QVariantMap &);
template std::optional<qevObject> SqLite::readOne<qevObject>(const QString &, const QVariantMap &);
template std::optional<tokenObject> SqLite::readOne<tokenObject>(const QString &,
                                                                 const QVariantMap &);
