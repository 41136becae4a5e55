// Question turnaround in a real game window: from the end of the
// next-question delay to the first frame of the next question (read the
// package, choose, build the exercise, draw), against one read of the
// level's 40 word rows in the same process.
// Usage: bench_game [questions] [game code]
#include "../support/FrameBench.h"
#include "ShippedDatabase.h"
#include "main/database/SqLite.h"
#include "platform/Device.h"
#include "platform/Navigator.h"
#include "records/ViewData.h"
#include "tolvinar.h"
#include "views/container.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>

Q_IMPORT_QML_PLUGIN(TolvinarPlugin)

namespace {
double worst(const QList<double> &v)
{
    return v.isEmpty() ? 0 : *std::max_element(v.begin(), v.end());
}

// A picture as the content packages ship them: a 256 x 256 JPEG.
void writePicture(const QString &path, int i)
{
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((i * 37) % 360, 160, 230));
    QPainter p(&image);
    p.setPen(Qt::black);
    QFont f;
    f.setPixelSize(96);
    p.setFont(f);
    p.drawText(image.rect(), Qt::AlignCenter, QString::number(i));
    p.end();
    image.save(path, "JPG");
}
} // namespace

int main(int argc, char **argv)
{
    const auto home = prepareFrameBench();
    tolvinar::prepareProcess();
    QGuiApplication app(argc, argv);
    tolvinar::prepareApplication();
    const int questions = argc > 1 ? std::max(10, atoi(argv[1])) : 200;
    const QString code = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("t");

    if (!writeShippedDatabase(SqLite::databasePath(), sampleLangs())) {
        QTextStream(stderr) << "cannot write the database\n";
        return 1;
    }
    const QString pictures = Device::storageFolder() + QStringLiteral("/tavomobile/resimler/3");
    QDir().mkpath(pictures);
    ViewData data;
    {
        SqLite db;
        db.sqlExecute(QStringLiteral("INSERT INTO users (id, user, mainlang, learninglang, "
                                     "usertype, isactive) VALUES (4, 'ayse', 1, 3, 'form', 1)"));
        db.sqlExecute(QStringLiteral("INSERT INTO userlevels (userid, levelid, learninglangid, "
                                     "isopen, isactive, levelpoint) VALUES (4, 3, 3, 1, 1, 0)"));
        const QString key = SqLite::wordLevel(QStringLiteral("tr"), QStringLiteral("de"), 3);
        db.transaction([&] {
            for (int i = 1; i <= 40; ++i) {
                qevObject q;
                q.userid = 4;
                q.wordlevel = key;
                q.wordID = i;
                q.mainword = QStringLiteral("kelime %1").arg(i);
                q.learningword = QStringLiteral("das Wort %1").arg(i);
                q.img = pictures + QStringLiteral("/%1.jpg").arg(i);
                q.ses = QStringLiteral("/nowhere/%1.mp3").arg(i); // no sound: not what is measured
                writePicture(q.img, i);
                db.insertQevObject(q);
            }
        });
        data.user = db.activeMemberExists();
        data.mainl = db.getLangByID(1);
        data.learnl = db.getLangByID(3);
        data.levelobje = db.getActiveLevel();
        data.lessonNo = 3;
        data.soruTipi = code;
    }
    data.mainFile = Device::storageFolder();
    data.mainFolder = QStringLiteral("tavomobile");

    // The application's own window, host and navigator, on a blank first view.
    tolvinar application;
    if (!application.start([] { return new BlankView(); }))
        return 1;
    QQuickWindow *window = application.window();
    Navigator &nav = *application.navigator();
    ViewData *session = nav.newSession();
    *session = data;

    auto *game = nav.push<container>(session, Transition::None);
    if (!game->exercise()) {
        QTextStream(stderr) << "the game shows no exercise\n";
        return 1;
    }
    game->clock()->tmr->stop(); // the clock does not end the run

    auto waitFrame = [&] {
        QEventLoop frame;
        QObject::connect(window, &QQuickWindow::frameSwapped, &frame, &QEventLoop::quit);
        QTimer::singleShot(10000, &frame, &QEventLoop::quit);
        frame.exec();
    };
    waitFrame();

    // The delay's end runs onTick: the old exercise goes, the next is chosen,
    // built and drawn. The timer itself is skipped, not what it starts.
    QList<double> turnaround;
    for (int i = 0; i < questions + 5; ++i) {
        QElapsedTimer clock;
        clock.start();
        game->onTick();
        waitFrame();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        if (i >= 5) // the first ones warm the component caches
            turnaround << ms;
        // Let the sound loads and image decodes of this question settle, as
        // the learner's second of answering would.
        QEventLoop settle;
        QTimer::singleShot(5, &settle, &QEventLoop::quit);
        settle.exec();
    }

    QList<double> reads;
    {
        SqLite db;
        for (int i = 0; i < questions; ++i) {
            QElapsedTimer clock;
            clock.start();
            const QList<qevObject> words = db.getWordsResult(*session);
            reads << double(clock.nsecsElapsed()) / 1e6;
            if (words.size() != 40)
                return 1;
        }
    }

    QTextStream(stdout) << "game code: " << code << ", questions: " << turnaround.size() << "\n"
                        << "turnaround to first frame (ms): median " << median(turnaround)
                        << ", worst " << worst(turnaround) << "\n"
                        << "one read of the 40 word rows (ms): median " << median(reads)
                        << ", worst " << worst(reads) << "\n"
                        << "goal: median within 16 ms, worst within 33 ms\n";
    return 0;
}
