#pragma once

#include "FreshDevice.h"
#include "ShippedDatabase.h"
#include "main/database/SqLite.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QUuid>

#include <memory>

// A connection of its own beside the accessor, to look at and prepare the
// file without going through the code under test.
class RawDb {
public:
    RawDb() : m_name(QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(SqLite::databasePath());
        db.open();
    }
    ~RawDb()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }

    bool exec(const QString &sql)
    {
        QSqlQuery q(QSqlDatabase::database(m_name));
        const bool ok = q.exec(sql);
        if (!ok)
            qWarning() << "raw statement failed:" << sql << q.lastError().text();
        q.finish();
        return ok;
    }

    // Every row of a query, each as its list of values.
    QList<QVariantList> rows(const QString &sql)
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
        q.finish();
        return out;
    }

    QVariant value(const QString &sql)
    {
        const QList<QVariantList> r = rows(sql);
        return r.isEmpty() || r.first().isEmpty() ? QVariant() : r.first().first();
    }
    int count(const QString &sql) { return value(sql).toInt(); }

    QStringList columns(const QString &table)
    {
        QStringList out;
        for (const QVariantList &row : rows(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
            out.append(row.at(1).toString());
        return out;
    }

private:
    QString m_name;
};

// A fresh device holding a database file as the content server ships it.
class StoreFixture {
public:
    StoreFixture() : m_device(std::make_unique<FreshDevice>())
    {
        ok = writeShippedDatabase(SqLite::databasePath(), sampleLangs());
    }

    bool ok = false;

    static langObje lang(SqLite &db, int id) { return db.getLangByID(id).value_or(langObje{}); }

    // The registration road: a new row, made the only active one, then the
    // first learning language's level rows.
    static UserObj registerLearner(SqLite &db, int mainlang, int learninglang,
                                   const QString &email = QStringLiteral("a@b.c"))
    {
        UserObj u;
        u.user = QStringLiteral("Ada");
        u.email = email;
        u.date = QStringLiteral("obj-") + email;
        u.usertype = QStringLiteral("form");
        u.mainlang = mainlang;
        u.learninglang = learninglang;
        u.id = db.createUser(u);
        db.deactiveAlluser();
        db.updateActiveUser(u.id);
        db.updateUser(u);
        db.levelExecute(u, lang(db, learninglang));
        u.isactive = 1;
        return u;
    }

    static LevelObj key(const UserObj &u, int learninglangid, int levelid)
    {
        LevelObj l;
        l.userid = u.id;
        l.learninglangid = learninglangid;
        l.levelid = levelid;
        l.levelno = levelid;
        return l;
    }

private:
    std::unique_ptr<FreshDevice> m_device;
};
