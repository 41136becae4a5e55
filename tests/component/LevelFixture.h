#pragma once

#include "ShippedDatabase.h"
#include "main/database/SqLite.h"
#include "platform/Navigator.h"
#include "platform/UiHost.h"
#include "records/ViewData.h"
#include "views/Konular.h"
#include "views/Start.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUuid>

// Learners and level rows written straight into the database file, as
// registration would leave them, before the application starts.
namespace levelfixture {

inline bool exec(const QString &sql)
{
    const QString name = QUuid::createUuid().toString();
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(SqLite::databasePath());
        QSqlQuery q(db);
        ok = db.open() && q.exec(sql);
        if (!ok)
            qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

inline QVariant scalar(const QString &sql)
{
    const QString name = QUuid::createUuid().toString();
    QVariant v;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(SqLite::databasePath());
        QSqlQuery q(db);
        if (db.open() && q.exec(sql) && q.next())
            v = q.value(0);
    }
    QSqlDatabase::removeDatabase(name);
    return v;
}

inline langObje lang(int id)
{
    for (const langObje &l : sampleLangs()) {
        if (l.id == id)
            return l;
    }
    return {};
}

// The shipped database with one active learner (id 4) who learns the given
// languages (level rows made by levelExecute, level 1 open).
inline UserObj learner(int mainlang, QList<int> learning)
{
    UserObj u;
    u.id = 4;
    u.user = QStringLiteral("ayse");
    u.mainlang = mainlang;
    u.learninglang = learning.first();
    u.usertype = QStringLiteral("form");
    u.isactive = 1;
    if (!writeShippedDatabase(SqLite::databasePath(), sampleLangs()))
        return {};
    exec(QStringLiteral("INSERT INTO users (id, user, mainlang, learninglang, usertype, isactive) "
                        "VALUES (4, 'ayse', %1, %2, 'form', 1)")
             .arg(mainlang)
             .arg(u.learninglang));
    SqLite db;
    for (int id : learning)
        db.levelExecute(u, lang(id));
    return u;
}

// One application run with a headless host; Start picks the first screen.
struct Run {
    HeadlessHost host;
    Navigator nav{[] { return new Start(); }, &host};

    Run() { nav.start(); }
    View *top() const { return nav.activeView(); }
    Konular *konular() const { return qobject_cast<Konular *>(nav.activeView()); }
    ViewData *data() const { return nav.activeView()->data; }
};

} // namespace levelfixture
