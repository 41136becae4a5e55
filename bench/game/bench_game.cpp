// The timed game in a real game window, with real sounds:
//  - question turnaround: from the end of the next-question delay to the
//    first frame of the next question (read the package, choose, build the
//    exercise, draw), for the touch game and the mixed game;
//  - answer: from a tap on the right picture to the frame that shows its mark;
//  - the word-package read as the game does it (TestMaker on the game's open
//    accessor) against the SQLite C API with the statement prepared once.
// Each pass runs in a child process, with a private sound server (when
// pulseaudio is installed) and without one, so one run prints every figure
// against the same floors: one 16 ms frame, and the C API read.
// Usage: bench_game [questions, 20 to 150]
#include "../support/FrameBench.h"
#include "ShippedDatabase.h"
#include "component/testler/PopQuiz.h"
#include "component/testler/makeSentence.h"
#include "component/testler/touchcomp.h"
#include "component/testler/yesno.h"
#include "main/database/SqLite.h"
#include "platform/Device.h"
#include "platform/Navigator.h"
#include "records/ViewData.h"
#include "testler/TestMaker.h"
#include "tolvinar.h"
#include "views/container.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <map>

Q_IMPORT_QML_PLUGIN(TolvinarPlugin)

namespace {
constexpr double frameMs = 16.0;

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

void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The word rows read with the C API: the statement prepared once, each
// column copied out, as a program without Qt would hold them.
struct RawWord {
    int id, userid, wordID, successpoint;
    std::string wordlevel, mainword, learningword, ses, img;
};

QList<double> rawReads(const QString &path, const QString &key, int userid, int times)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT id, userid, wordlevel, wordID, mainword, learningword, ses, img, "
                       "successpoint FROM words WHERE userid = ?1 AND wordlevel = ?2 "
                       "ORDER BY wordID ASC",
                       -1, &stmt, nullptr);
    const QByteArray keyBytes = key.toUtf8();
    auto text = [&](int col) {
        const auto *s = reinterpret_cast<const char *>(sqlite3_column_text(stmt, col));
        return s ? std::string(s, size_t(sqlite3_column_bytes(stmt, col))) : std::string();
    };
    QList<double> out;
    for (int t = 0; t < times; ++t) {
        QElapsedTimer clock;
        clock.start();
        std::vector<RawWord> words;
        sqlite3_bind_int(stmt, 1, userid);
        sqlite3_bind_text(stmt, 2, keyBytes.constData(), int(keyBytes.size()), SQLITE_STATIC);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            words.push_back({sqlite3_column_int(stmt, 0), sqlite3_column_int(stmt, 1),
                             sqlite3_column_int(stmt, 3), sqlite3_column_int(stmt, 8), text(2),
                             text(4), text(5), text(6), text(7)});
        sqlite3_reset(stmt);
        out << double(clock.nsecsElapsed()) / 1e6;
        if (words.size() != 40)
            return {};
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

// The right tile's picture, where a finger would touch it.
QQuickItem *rightPicture(QQuickWindow *window, touchcomp *exercise)
{
    const qevObject asked = exercise->myPaket.at(exercise->sorulacak);
    touchme *right = nullptr;
    for (touchme *tile : exercise->tiles())
        if (tile->str() == asked.learningword)
            right = tile;
    QList<QQuickItem *> items{window->contentItem()};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeLast();
        if (item->objectName() == u"myIMG" && item->parentItem() &&
            item->parentItem()->property("view").value<QObject *>() == right)
            return item;
        items << item->childItems();
    }
    return nullptr;
}

// The visible item of that name inside root.
QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> items{root};
    while (!items.isEmpty()) {
        QQuickItem *item = items.takeLast();
        if (!item->isVisible())
            continue;
        if (item->objectName() == name)
            return item;
        items << item->childItems();
    }
    return nullptr;
}

bool tap(QQuickWindow *window, QQuickItem *item)
{
    if (!item)
        return false;
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    return true;
}

// One pass, in this process: prints "key value" lines.
int runPass(int argc, char **argv, const QString &code, int questions)
{
    const auto home = prepareFrameBench();
    tolvinar::prepareProcess();
    QGuiApplication app(argc, argv);
    tolvinar::prepareApplication();

    if (!writeShippedDatabase(SqLite::databasePath(), sampleLangs())) {
        QTextStream(stderr) << "cannot write the database\n";
        return 1;
    }
    const QString content = Device::storageFolder() + QStringLiteral("/tavomobile");
    QDir().mkpath(content + QStringLiteral("/resimler/3"));
    QDir().mkpath(content + QStringLiteral("/sesler/de/3"));
    ViewData data;
    const QString key = SqLite::wordLevel(QStringLiteral("tr"), QStringLiteral("de"), 3);
    {
        SqLite db;
        db.sqlExecute(QStringLiteral("INSERT INTO users (id, user, mainlang, learninglang, "
                                     "usertype, isactive) VALUES (4, 'ayse', 1, 3, 'form', 1)"));
        db.sqlExecute(QStringLiteral("INSERT INTO userlevels (userid, levelid, learninglangid, "
                                     "isopen, isactive, levelpoint) VALUES (4, 3, 3, 1, 1, 0)"));
        db.transaction([&] {
            for (int i = 1; i <= 40; ++i) {
                qevObject q;
                q.userid = 4;
                q.wordlevel = key;
                q.wordID = i;
                q.mainword = QStringLiteral("kelime %1").arg(i);
                q.learningword = QStringLiteral("das Wort %1").arg(i);
                q.img = content + QStringLiteral("/resimler/3/%1.jpg").arg(i);
                // A short spoken sound of its own for every word, as a package has.
                q.ses = content + QStringLiteral("/sesler/de/3/%1.mp3").arg(i);
                writePicture(q.img, i);
                QFile::copy(QStringLiteral(":/sound/sec.mp3"), q.ses);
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

    // From the start of action to the swap of the first frame that shows what
    // it changed: the first frame synchronised with the scene after shown()
    // was called. Read where the swap happens (the render thread), not when
    // the main thread hears of it. The action may run the event loop itself
    // (a tap does), and so draw that frame before it returns.
    auto timeToFrame = [&](const std::function<void(std::function<void()> shown)> &action) {
        std::atomic<bool> changed{false}, synced{false};
        std::atomic<qint64> swappedAt{-1};
        QElapsedTimer clock;
        QEventLoop frame;
        const auto sync = QObject::connect(
            window, &QQuickWindow::beforeSynchronizing, &frame,
            [&] {
                if (changed)
                    synced = true;
            },
            Qt::DirectConnection);
        const auto swap = QObject::connect(
            window, &QQuickWindow::frameSwapped, &frame,
            [&] {
                qint64 none = -1;
                if (synced && swappedAt.compare_exchange_strong(none, clock.nsecsElapsed()))
                    QMetaObject::invokeMethod(&frame, &QEventLoop::quit, Qt::QueuedConnection);
            },
            Qt::DirectConnection);
        QTimer::singleShot(10000, &frame, &QEventLoop::quit);
        clock.start();
        action([&] {
            changed = true;
            window->update();
        });
        if (swappedAt < 0)
            frame.exec();
        QObject::disconnect(sync);
        QObject::disconnect(swap);
        return double(swappedAt) / 1e6;
    };
    auto waitFrame = [&] { timeToFrame([](auto shown) { shown(); }); };
    waitFrame();
    wait(200); // the window's first frames and the first sound are behind

    auto visualOf = [](Exercise *exercise) {
        return qobject_cast<QQuickItem *>(exercise->visual());
    };
    auto kindOf = [](Exercise *exercise) {
        return qobject_cast<touchcomp *>(exercise)      ? 't'
               : qobject_cast<PopQuiz *>(exercise)      ? 'p'
               : qobject_cast<yesno *>(exercise)        ? 'y'
               : qobject_cast<makeSentence *>(exercise) ? 'f'
                                                        : '?';
    };
    std::map<char, int> answered, handEnded;
    QList<double> turnaround, answer;
    for (int i = 0; i < questions + 5; ++i) {
        const bool counted = i >= 5; // the first ones warm the component caches
        // The learner listens and looks: the word's sound plays and the
        // pictures have faded in (an animation running would hold the tap's
        // frame to the animation's beat).
        wait(450);
        if (auto *touch = qobject_cast<touchcomp *>(game->exercise())) {
            if (QQuickItem *picture = rightPicture(window, touch)) {
                if (i % 3 == 0)
                    game->dogrucevap = 2; // this answer announces a streak, with its sound
                const QPointF centre =
                    picture->mapToScene(QPointF(picture->width() / 2, picture->height() / 2));
                touchme *right = nullptr;
                for (touchme *tile : touch->tiles())
                    if (picture->parentItem()->property("view").value<QObject *>() == tile)
                        right = tile;
                const double ms = timeToFrame([&](auto shown) {
                    const auto marked = QObject::connect(right, &touchme::marksChanged, shown);
                    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
                    QObject::disconnect(marked);
                });
                if (counted)
                    answer << ms;
            }
        } else if (auto *quiz = qobject_cast<PopQuiz *>(game->exercise())) {
            if (i % 3 == 0)
                game->dogrucevap = 2;
            const int right =
                quiz->soruNo >= 0 && quiz->soruNo < quiz->Paket.size()
                    ? int(quiz->optionTexts().indexOf(quiz->Paket.at(quiz->soruNo).learningword))
                    : -1;
            if (right >= 0)
                tap(window, findItem(visualOf(quiz), QStringLiteral("option%1").arg(right)));
            waitFrame(); // the learner looks at the mark
        } else if (auto *trueFalse = qobject_cast<yesno *>(game->exercise())) {
            if (i % 3 == 0)
                game->dogrucevap = 2;
            tap(window,
                findItem(visualOf(trueFalse), trueFalse->sonuc() ? QStringLiteral("btnDogru")
                                                                 : QStringLiteral("btnYanlis")));
            waitFrame();
        } else if (auto *builder = qobject_cast<makeSentence *>(game->exercise())) {
            if (i % 3 == 0)
                game->dogrucevap = 2;
            // The first tap sends the picture away; the source row takes
            // taps again once it is gone.
            for (int t = 0; t < builder->elemanlar().size(); ++t) {
                QQuickItem *row = findItem(visualOf(builder), QStringLiteral("kaynak"));
                if (!tap(window, row ? findItem(row, QStringLiteral("tile%1").arg(t)) : nullptr))
                    break;
                if (t == 0 &&
                    !QTest::qWaitFor([&] { return builder->picture() == makeSentence::Removed; },
                                     2000))
                    break;
                waitFrame(); // the row lays its tiles out anew
            }
        }
        // A right answer started the delay; any other tick is ended by hand.
        const char kind = kindOf(game->exercise());
        if (counted)
            ++(game->zamanlayici()->isActive() ? answered : handEnded)[kind];
        game->zamanlayici()->stop(); // its end is run by hand below
        wait(20);

        // The delay's end runs onTick: the old exercise goes, the next is
        // chosen, built and drawn.
        const double ms = timeToFrame([&](auto shown) {
            game->onTick();
            shown();
        });
        if (counted)
            turnaround << ms;
    }

    // The word package as the game reads it for a question, on its accessor.
    QList<double> reads;
    {
        SqLite db;
        for (int i = 0; i < questions * 5; ++i) {
            QElapsedTimer clock;
            clock.start();
            const TestMaker maker(db, *session);
            reads << double(clock.nsecsElapsed()) / 1e6;
            if (maker.paket().size() != 40)
                return 1;
        }
    }
    const QList<double> raw = rawReads(SqLite::databasePath(), key, 4, questions * 5);
    if (raw.isEmpty())
        return 1;

    QTextStream out(stdout);
    out << "turnaround.median " << median(turnaround) << "\n"
        << "turnaround.worst " << worst(turnaround) << "\n";
    if (!answer.isEmpty())
        out << "answer.median " << median(answer) << "\n"
            << "answer.worst " << worst(answer) << "\n";
    for (const auto &[kind, n] : answered)
        out << "answered." << kind << " " << n << "\n";
    for (const auto &[kind, n] : handEnded)
        out << "handended." << kind << " " << n << "\n";
    out << "read.median " << median(reads) << "\n"
        << "raw.median " << median(raw) << "\n";
    return 0;
}

// A private sound server for one pass; stops with the object.
class SoundServer {
public:
    bool start()
    {
        const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (pulseaudio.isEmpty() || !m_dir.isValid())
            return false;
        m_socket = m_dir.filePath(QStringLiteral("native"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(pulseaudio,
                        {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                         QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disable-shm=yes"),
                         QStringLiteral("-L"), QStringLiteral("module-null-sink"),
                         QStringLiteral("-L"),
                         QStringLiteral("module-native-protocol-unix socket=%1 auth-anonymous=1")
                             .arg(m_socket)});
        for (int i = 0; i < 100 && !QFile::exists(m_socket); ++i)
            QThread::msleep(50);
        return QFile::exists(m_socket);
    }
    ~SoundServer()
    {
        m_process.terminate();
        m_process.waitForFinished(3000);
    }
    QString address() const { return QStringLiteral("unix:") + m_socket; }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_socket;
};

std::map<QString, double> runChild(const QString &self, const QString &code, int questions,
                                   const QString &pulseServer)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PULSE_SERVER"), pulseServer);
    child.setProcessEnvironment(env);
    child.start(self, {QStringLiteral("--pass"), code, QString::number(questions)});
    child.waitForFinished(-1);
    std::map<QString, double> figures;
    const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
    for (const QString &line : output.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u' ');
        if (parts.size() == 2)
            figures[parts.at(0)] = parts.at(1).toDouble();
    }
    if (child.exitCode() != 0 || figures.empty())
        QTextStream(stderr) << "pass " << code << " failed:\n" << child.readAllStandardError();
    return figures;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc > 3 && qstrcmp(argv[1], "--pass") == 0)
        return runPass(argc, argv, QString::fromLocal8Bit(argv[2]),
                       std::clamp(atoi(argv[3]), 20, 150));
    const int questions = argc > 1 ? std::clamp(atoi(argv[1]), 20, 150) : 100;
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();

    SoundServer server;
    const bool withServer = server.start();
    const QString none = QStringLiteral("unix:/nonexistent/sound-server");
    struct Pass {
        QString name, code, pulse;
        std::map<QString, double> figures;
    };
    QList<Pass> passes;
    // Alternating, so a change in the machine's load touches both kinds alike.
    for (const QString &code : {QStringLiteral("t"), QStringLiteral("r")}) {
        if (withServer)
            passes.append({code + QStringLiteral(" server"), code, server.address(), {}});
        passes.append({code + QStringLiteral(" none"), code, none, {}});
    }
    for (Pass &pass : passes)
        pass.figures = runChild(self, pass.code, questions, pass.pulse);

    QTextStream out(stdout);
    out.setRealNumberPrecision(3);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out << "questions per pass: " << questions << "; floor: one " << frameMs << " ms frame\n";
    if (!withServer)
        out << "(no sound server: pulseaudio is not installed or did not start)\n";
    for (Pass &pass : passes) {
        auto &f = pass.figures;
        const QString sound = pass.pulse == none ? QStringLiteral("without a sound server")
                                                 : QStringLiteral("with a sound server");
        const QString game = pass.code == u"t" ? QStringLiteral("touch") : QStringLiteral("mixed");
        out << "question turnaround, " << game << ", " << sound << ": median "
            << f["turnaround.median"] << " ms (" << f["turnaround.median"] / frameMs
            << " frame), worst " << f["turnaround.worst"] << " ms ("
            << f["turnaround.worst"] / frameMs << " frame)   goal: median <= 2 ms, worst <= 8 ms\n";
        out << "  ticks answered / hand-ended:";
        const std::pair<const char *, const char *> kinds[] = {{"t", "touch"},
                                                               {"p", "pop quiz"},
                                                               {"y", "true/false"},
                                                               {"f", "word builder"},
                                                               {"?", "other"}};
        for (const auto &[kind, label] : kinds) {
            const int a = int(f[QStringLiteral("answered.") + QLatin1String(kind)]);
            const int h = int(f[QStringLiteral("handended.") + QLatin1String(kind)]);
            if (a + h > 0)
                out << " " << label << " " << a << "/" << h;
        }
        out << "\n";
        if (f.count(QStringLiteral("answer.median")))
            out << "answer tap to its mark, " << sound << ": median " << f["answer.median"]
                << " ms (" << f["answer.median"] / frameMs << " frame), worst " << f["answer.worst"]
                << " ms   goal: median <= 4 ms\n";
    }
    const auto &first = passes.first().figures;
    if (first.count(QStringLiteral("raw.median")) && first.at(QStringLiteral("raw.median")) > 0)
        out << "word-package read as the game does it: " << first.at(QStringLiteral("read.median"))
            << " ms, SQLite C API prepared once: " << first.at(QStringLiteral("raw.median"))
            << " ms, ratio "
            << first.at(QStringLiteral("read.median")) / first.at(QStringLiteral("raw.median"))
            << "   goal: <= 1.5x\n";
    return 0;
}
