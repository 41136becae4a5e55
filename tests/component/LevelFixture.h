#pragma once

#include "RawDb.h"
#include "ShippedDatabase.h"
#include "main/database/SqLite.h"
#include "platform/Navigator.h"
#include "platform/UiHost.h"
#include "records/ViewData.h"
#include "views/Konular.h"
#include "views/Start.h"

#include <QTest>

// Learners and level rows written straight into the database file, as
// registration would leave them, before the application starts.
namespace levelfixture {

inline bool exec(const QString &sql)
{
    return RawDb().exec(sql);
}

inline QVariant scalar(const QString &sql)
{
    return RawDb().value(sql);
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
