#pragma once

#include "FreshDevice.h"
#include "RawDb.h"
#include "ShippedDatabase.h"
#include "main/database/SqLite.h"

#include <QTest>

#include <memory>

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
