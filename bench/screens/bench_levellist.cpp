// Time from pushing the level list to its first frame: 180 rows against an
// empty list of the same view, alternately, in one run.
// Usage: bench_levellist [runs]
#include "../support/FrameBench.h"
#include "ShippedDatabase.h"
#include "main/database/SqLite.h"
#include "platform/Device.h"
#include "platform/Navigator.h"
#include "records/ViewData.h"
#include "tolvinar.h"
#include "views/Konular.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>

// Seeds the database with one learner, opens the application's window on a blank view, then pushes
// Konular again and again with one of two target languages. That language alone decides whether
// the list finds its rows, so the ratio of the medians shows what the rows add to the cost of the
// view. Each pushOnce call gives one time in milliseconds, or -1 for a wrong row count, which
// makes main stop without printing figures.
Q_IMPORT_QML_PLUGIN(TolvinarPlugin)

int main(int argc, char **argv)
{
    const auto home = prepareFrameBench();
    tolvinar::prepareProcess();
    QGuiApplication app(argc, argv);
    tolvinar::prepareApplication();
    // At least 3 runs: an argument of 1, or one atoi reads as 0, becomes 3.
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 15;

    // A learner with English's 180 levels; German has no rows: the empty list.
    if (!writeShippedDatabase(SqLite::databasePath(), sampleLangs())) {
        QTextStream(stderr) << "cannot write the database\n";
        return 1;
    }
    UserObj user;
    std::optional<langObje> english, german;
    {
        SqLite db;
        db.sqlExecute(QStringLiteral("INSERT INTO users (id, user, mainlang, learninglang, "
                                     "usertype, isactive) VALUES (4, 'ayse', 1, 2, 'form', 1)"));
        user = *db.activeMemberExists();
        english = db.getLangByID(2);
        german = db.getLangByID(3);
        db.levelExecute(user, *english);
        // UPDATE changes existing rows only, so this has to follow levelExecute. Level 7, for
        // instance, ends up open with 7 points.
        db.sqlExecute(QStringLiteral("UPDATE userlevels SET isopen = 1, levelpoint = levelid "
                                     "WHERE levelid <= 40"));
    }

    // The application's own window, host and navigator, on a blank first view.
    tolvinar application;
    if (!application.start([] { return new BlankView(); }))
        return 1;
    QQuickWindow *window = application.window();
    Navigator &nav = *application.navigator();

    auto pushOnce = [&](bool full) {
        nav.popToFirstView();
        QCoreApplication::processEvents();
        // Gives frames still due from the pop time to pass, since any swap of the window would end
        // the measurement below.
        QEventLoop settle;
        QTimer::singleShot(50, &settle, &QEventLoop::quit);
        settle.exec();
        ViewData *d = nav.newSession();
        d->mainFile = Device::storageFolder();
        d->mainFolder = QStringLiteral("tavomobile");
        d->user = user;
        d->learnl = full ? english : german;
        QEventLoop frame;
        QObject::connect(window, &QQuickWindow::frameSwapped, &frame, &QEventLoop::quit);
        // Ends the wait after 10 s if no frame arrives.
        QTimer::singleShot(10000, &frame, &QEventLoop::quit);
        QElapsedTimer clock;
        clock.start();
        auto *list = nav.push<Konular>(d, Transition::None);
        frame.exec();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        // Checked after the time is taken, so the check adds nothing to it.
        if (list->sdcKonular()->rowCount() != (full ? 180 : 0))
            return -1.0;
        return ms;
    };

    pushOnce(true); // warm the component caches of both
    pushOnce(false);
    QList<double> fullTimes, emptyTimes;
    for (int i = 0; i < runs; ++i) {
        fullTimes << pushOnce(true);
        emptyTimes << pushOnce(false);
    }
    if (fullTimes.contains(-1) || emptyTimes.contains(-1)) {
        QTextStream(stderr) << "a run showed the wrong rows\n";
        return 1;
    }
    const double f = median(fullTimes), e = median(emptyTimes);
    // The goal is only printed: 12 ms against 10 ms gives 1.2, and a ratio above 1.3 still exits
    // with 0.
    QTextStream(stdout) << "runs: " << runs << "\n"
                        << "push to first frame, 180 rows (median ms): " << f << "\n"
                        << "push to first frame, empty list (median ms): " << e << "\n"
                        << "ratio: " << f / e << " (goal: at most 1.3)\n";
    return 0;
}
