#pragma once

#include "FreshDevice.h"
#include "ShippedDatabase.h"
#include "main/database/SqLite.h"
#include "platform/Navigator.h"
#include "platform/Settings.h"
#include "platform/UiHost.h"
#include "qev/ViewData.h"
#include "views/Member_Ship.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QVariant>

#include <memory>

// One device that has the shipped database and no learner, with the
// membership view pushed over a bare first view, as the start-up does.
struct MembershipRun {
    FreshDevice device;
    HeadlessHost host;
    Navigator nav{[] { return new View(); }, &host};
    ViewData *data = nullptr;
    Member_Ship *view = nullptr;

    bool open()
    {
        if (!writeShippedDatabase(SqLite::databasePath(), sampleLangs()))
            return false;
        nav.start();
        data = nav.newSession();
        data->mainLink = QStringLiteral("http://127.0.0.1:1/");
        data->mainFile = device.storage();
        data->mainFolder = QStringLiteral("tavomobile");
        view = nav.push<Member_Ship>(data);
        return true;
    }

    QString top() const { return nav.activeView()->viewName(); }
    template <class P> P *panel() const { return qobject_cast<P *>(view->currentPanel()); }
};

// Integers of the first column of a query on the device's database.
inline QList<int> dbInts(const QString &sql)
{
    QList<int> out;
    const QString name = QStringLiteral("inspect");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(SqLite::databasePath());
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql)) {
                while (q.next())
                    out.append(q.value(0).toInt());
            }
        }
    }
    QSqlDatabase::removeDatabase(name);
    return out;
}

inline int dbInt(const QString &sql)
{
    const QList<int> v = dbInts(sql);
    return v.isEmpty() ? -1 : v.first();
}
