#include "SqLite.h"

#include "platform/Device.h"
#include "platform/Logging.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

namespace {
QAtomicInt g_connectionCounter;

[[noreturn]] void fail(const QSqlError &error, const QString &sql)
{
    throw DbError(QString(error.text() + QStringLiteral(" [") + sql + u']').toStdString(),
                  error.nativeErrorCode().toInt());
}
} // namespace

void traceDbError(const DbError &e, std::source_location at)
{
    qCDebug(lcStore).noquote().nospace()
        << "absorbed at " << QFileInfo(QString::fromUtf8(at.file_name())).fileName() << ':'
        << at.line() << ": " << QString::fromStdString(e.what()) << " (code " << e.code() << ')';
}

SqLite::SqLite()
{
    m_connection = QStringLiteral("tolvinar-%1").arg(g_connectionCounter.fetchAndAddRelaxed(1));
    connectDB();
    createTables();
}

SqLite::~SqLite()
{
    // Statements go before their connection.
    sqlite3_finalize(m_wordsStatement);
    m_prepared.clear();
    {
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
    return mainSortlang + learningSortlang + QString::number(levelNo);
}

QSqlDatabase SqLite::db() const
{
    return QSqlDatabase::database(m_connection, false);
}

void SqLite::connectDB()
{
    QSqlDatabase handle = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    QDir().mkpath(databaseFolder());
    handle.setDatabaseName(databasePath());
    handle.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
    if (!handle.open()) {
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
    if (!pragma.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        const QSqlError error = pragma.lastError();
        pragma = QSqlQuery();
        handle.close();
        handle = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
        throw DbError(error.text().toStdString(), error.nativeErrorCode().toInt());
    }
    pragma.finish();
}

void SqLite::createTables()
{
    // The first failure ends the additions; adding the column fails on every
    // open after the first one on a file, which is expected.
    try {
        sqlExecute(QStringLiteral("CREATE TABLE IF NOT EXISTS tokens (id INTEGER PRIMARY KEY, "
                                  "facebook TEXT, google TEXT, twitter TEXT)"));
        sqlExecute(QStringLiteral("ALTER TABLE users ADD COLUMN fbwallshare BOOL"));
    } catch (const DbError &e) {
        traceDbError(e);
    }
}

void SqLite::sqlExecute(const QString &statement)
{
    QSqlQuery q(db());
    m_busy = true;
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
    for (const char *table : {"langs", "levels", "users", "userlevels", "words"})
        if (!names.contains(QString::fromLatin1(table)))
            return false;
    return true;
}

QSqlQuery SqLite::exec(const QString &sql, const QVariantMap &params)
{
    QSqlQuery q(db());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        fail(q.lastError(), sql);
    run(q, sql, params);
    return q;
}

QSqlQuery &SqLite::execKept(const QString &sql, const QVariantMap &params)
{
    auto it = m_prepared.find(sql);
    if (it == m_prepared.end()) {
        QSqlQuery q(db());
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            fail(q.lastError(), sql);
        it = m_prepared.emplace(sql, std::move(q)).first;
    }
    run(it->second, sql, params);
    return it->second;
}

void SqLite::run(QSqlQuery &q, const QString &sql, const QVariantMap &params)
{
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
    const int rows = q.numRowsAffected();
    q.finish();
    return rows;
}

template <class Record> QList<Record> SqLite::readAll(const QString &sql, const QVariantMap &params)
{
    QSqlQuery &q = execKept(sql, params);
    QList<Record> out;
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
    db().rollback();
}

// The game reads a level's words for every question: straight from the
// connection's own handle, with the statement prepared once, since a value
// wrapped per column cost more than the read itself.
QList<qevObject> SqLite::readWords(int userid, const QString &wordlevel)
{
    static const char sql[] = "SELECT id, userid, wordlevel, wordID, ses, img, mainword, "
                              "learningword, successpoint FROM words WHERE userid = ?1 AND "
                              "wordlevel = ?2 ORDER BY wordID ASC";
    if (!m_handle) {
        const QVariant driverHandle = db().driver()->handle();
        if (driverHandle.isValid() && qstrcmp(driverHandle.typeName(), "sqlite3*") == 0)
            m_handle = *static_cast<sqlite3 *const *>(driverHandle.constData());
    }
    sqlite3 *handle = m_handle;
    auto failHere = [&] {
        const int code = handle ? sqlite3_extended_errcode(handle) : 0;
        const QString message = handle ? QString::fromUtf8(sqlite3_errmsg(handle))
                                       : QStringLiteral("the connection is closed");
        if (m_wordsStatement)
            sqlite3_reset(m_wordsStatement);
        m_busy = false;
        throw DbError(QString(message + QStringLiteral(" [") + QLatin1StringView(sql) + u']')
                          .toStdString(),
                      code);
    };
    if (!handle)
        failHere();
    if (!m_wordsStatement &&
        sqlite3_prepare_v3(handle, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_wordsStatement, nullptr) !=
            SQLITE_OK)
        failHere();
    sqlite3_stmt *st = m_wordsStatement;
    const QByteArray key = wordlevel.toUtf8();
    if (sqlite3_bind_int(st, 1, userid) != SQLITE_OK ||
        sqlite3_bind_text(st, 2, key.constData(), int(key.size()), SQLITE_STATIC) != SQLITE_OK)
        failHere();
    // As UTF-16 from SQLite itself, as the driver reads text: a leading
    // U+FEFF stays, which a UTF-8 decoder would take for a byte-order mark.
    auto text = [st](int column) {
        const void *chars = sqlite3_column_text16(st, column);
        return chars ? QString(static_cast<const QChar *>(chars),
                               sqlite3_column_bytes16(st, column) / int(sizeof(QChar)))
                     : QString();
    };
    QList<qevObject> out;
    out.reserve(40);
    m_busy = true;
    int step;
    while ((step = sqlite3_step(st)) == SQLITE_ROW) {
        qevObject &w = out.emplace_back();
        w.id = sqlite3_column_int(st, 0);
        w.userid = sqlite3_column_int(st, 1);
        w.wordlevel = text(2);
        w.wordID = sqlite3_column_int(st, 3);
        w.ses = text(4);
        w.img = text(5);
        w.mainword = text(6);
        w.learningword = text(7);
        w.successpoint = sqlite3_column_int(st, 8);
    }
    if (step != SQLITE_DONE)
        failHere();
    m_busy = false;
    sqlite3_reset(st);
    return out;
}

// ---- start-up reads ------------------------------------------------------

bool SqLite::langObjeExists()
{
    QSqlQuery q = exec(QStringLiteral("SELECT 1 FROM langs LIMIT 1"));
    const bool any = q.next();
    q.finish();
    return any;
}

std::optional<UserObj> SqLite::activeMemberExists()
{
    return readOne<UserObj>(QStringLiteral("SELECT * FROM users WHERE isactive = 1 LIMIT 1"));
}

std::optional<LevelObj> SqLite::getActiveLevel()
{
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
template std::optional<UserObj> SqLite::readOne<UserObj>(const QString &, const QVariantMap &);
template std::optional<langObje> SqLite::readOne<langObje>(const QString &, const QVariantMap &);
template std::optional<LevelObj> SqLite::readOne<LevelObj>(const QString &, const QVariantMap &);
template std::optional<qevObject> SqLite::readOne<qevObject>(const QString &, const QVariantMap &);
template std::optional<tokenObject> SqLite::readOne<tokenObject>(const QString &,
                                                                 const QVariantMap &);
