#include "SqLite.h"

#include "platform/Device.h"

#include <QAtomicInt>
#include <QDir>
#include <QSqlError>

namespace {
QAtomicInt g_connectionCounter;

[[noreturn]] void fail(const QSqlError &error, const QString &sql)
{
    throw DbError(QString(error.text() + QStringLiteral(" [") + sql + u']').toStdString(),
                  error.nativeErrorCode().toInt());
}
} // namespace

SqLite::SqLite()
{
    m_connection = QStringLiteral("tolvinar-%1").arg(g_connectionCounter.fetchAndAddRelaxed(1));
    connectDB();
    createTables();
}

SqLite::~SqLite()
{
    m_prepared.clear(); // statements go before their connection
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
    } catch (const DbError &) {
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
