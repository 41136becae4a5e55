#pragma once

#include "FreshDevice.h"
#include "ShippedDatabase.h"
#include "main/database/SqLite.h"
#include "platform/Navigator.h"
#include "platform/Settings.h"
#include "platform/UiHost.h"
#include "records/ViewData.h"
#include "views/Member_Ship.h"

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
