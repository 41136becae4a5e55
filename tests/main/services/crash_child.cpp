// The victim of tst_crash: writes in a loop until it is killed.
//   crash_child levels             learners and their 180 level rows
//   crash_child words              a level's word package, deleted and built again
//   crash_child unpack <archive> <folder>  the archive unpacked into fresh targets
// It prints "go" once it is about to write, so the killer knows it started,
// and "done" after each round it finished; a round that fails ends it.
#include "main/database/SqLite.h"
#include "main/services/Zip.h"
#include "qev/MakePackage.h"
#include "records/ViewData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tolvinar"));
    QCoreApplication::setOrganizationName(QString());
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    std::printf("go\n");
    std::fflush(stdout);

    if (mode == QStringLiteral("levels")) {
        SqLite db;
        const std::optional<langObje> lang = db.getLangByID(16); // 90 levels
        for (;;) {
            UserObj u;
            u.user = QStringLiteral("crash");
            u.id = db.createUser(u);
            db.levelExecute(u, *lang);
        }
    }
    if (mode == QStringLiteral("words")) {
        SqLite db;
        ViewData data;
        data.mainFile = args.value(2);
        data.mainFolder = QStringLiteral("tavomobile");
        data.user = db.getUserByID(4);
        data.learnl = db.getLangByID(16);
        data.lessonNo = 7;
        for (;;) {
            db.sqlExecute(QStringLiteral("DELETE FROM words"));
            QPointer<MakePackage> build = new MakePackage(&data);
            while (build) {
                QCoreApplication::processEvents();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            std::printf("done\n");
            std::fflush(stdout);
        }
    }
    if (mode == QStringLiteral("unpack")) {
        const QString archive = args.value(2);
        const QString folder = args.value(3);
        for (int i = 0;; ++i) {
            // A fresh target each round, also when an earlier child had this pid.
            const QString name = QStringLiteral("t%1-%2").arg(app.applicationPid()).arg(i);
            if (!QDir(folder).mkdir(name))
                continue;
            const QString target = folder + u'/' + name;
            Zip zip(target);
            bool ok = false;
            QObject::connect(&zip, &Zip::success, [&ok] { ok = true; });
            if (QFile::copy(archive, target + QStringLiteral("/file.zip")))
                zip.unziple(target + QStringLiteral("/file.zip"));
            if (!ok) {
                // Not a round finished: the killer would count a folder that is not there.
                std::fprintf(stderr, "unpacking into %s failed: %s\n", qPrintable(target),
                             qPrintable(zip.errorString()));
                return 3;
            }
            std::printf("done\n");
            std::fflush(stdout);
        }
    }
    return 2;
}
