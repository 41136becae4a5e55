/*
 * Opens a separate SQLite connection to the file at SqLite::databasePath() under a random name and
 * runs statements through it. The object keeps just that name: exec() and rows() look the
 * connection up by it, and value() and columns() build on rows().
 */
#include "RawDb.h"

#include "main/database/SqLite.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

RawDb::RawDb() : m_name(QUuid::createUuid().toString())
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(SqLite::databasePath());
    if (!db.open())
        qWarning() << "raw connection failed:" << db.lastError().text();
}

RawDb::~RawDb()
{
    // The false keeps the lookup from reopening the connection. The handle is a temporary that is
    // gone after this statement, so removeDatabase() finds none in use.
    QSqlDatabase::database(m_name, false).close();
    QSqlDatabase::removeDatabase(m_name);
}

bool RawDb::exec(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(m_name));
    const bool ok = q.exec(sql);
    if (!ok)
        qWarning() << "raw statement failed:" << sql << q.lastError().text();
    q.finish();
    return ok;
}

QList<QVariantList> RawDb::rows(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database(m_name));
    QList<QVariantList> out;
    if (!q.exec(sql)) {
        qWarning() << "raw query failed:" << sql << q.lastError().text();
        return out;
    }
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.record().count(); ++i)
            row.append(q.value(i));
        out.append(row);
    }
    // Ends the active SELECT, so no read lock stays on the file for other connections.
    q.finish();
    return out;
}

QVariant RawDb::value(const QString &sql)
{
    const QList<QVariantList> r = rows(sql);
    return r.isEmpty() || r.first().isEmpty() ? QVariant() : r.first().first();
}

QStringList RawDb::columns(const QString &table)
{
    QStringList out;
    // table_info yields one row per column, with its name at index 1. An unknown table gives no
    // rows, hence an empty list.
    for (const QVariantList &row : rows(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        out.append(row.at(1).toString());
    return out;
}
