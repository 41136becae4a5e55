// Time of one question as the timed game makes it: TestMaker reading the
// word package and choosing, the exercise made, shown in the area and drawn
// to its first frame; for each of the four exercises, against the same
// window drawing an empty exercise area after the same TestMaker work.
// Usage: bench_exercises [questions per exercise, at least 100]
#include "../support/FrameBench.h"
#include "ShippedDatabase.h"
#include "component/testler/Exercise.h"
#include "main/database/SqLite.h"
#include "platform/Device.h"
#include "platform/QmlHost.h"
#include "records/ViewData.h"
#include "testler/ExerciseMaker.h"
#include "testler/TestMaker.h"
#include "tolvinar.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>
#include <memory>

Q_IMPORT_QML_PLUGIN(TolvinarPlugin)

namespace {
// The chosen type's exercise, made as the game makes it; the word builder's
// mode alternates with the asked index so that both are measured.
std::unique_ptr<Exercise> makeExercise(const TestMaker::Result &r, ViewData *data)
{
    Question q;
    q.type = r.soruType;
    q.paket = r.paket;
    q.sira = r.secilen;
    q.veriler = data;
    q.tur = r.secilen % 2 ? QStringLiteral("word") : QStringLiteral("sentence");
    return std::unique_ptr<Exercise>(::makeExercise(q, nullptr));
}
} // namespace

int main(int argc, char **argv)
{
    const auto home = prepareFrameBench();
    tolvinar::prepareProcess();
    QGuiApplication app(argc, argv);
    tolvinar::prepareApplication();
    const int runs = argc > 1 ? std::max(100, atoi(argv[1])) : 100;

    // A learner of English with level 1's 40 words, points 0 to 4, each
    // with a 512 px picture (the content's size) and a phrase of one to
    // three words.
    if (!writeShippedDatabase(SqLite::databasePath(), sampleLangs())) {
        QTextStream(stderr) << "cannot write the database\n";
        return 1;
    }
    const QString pictures = home->path() + QStringLiteral("/pictures");
    QDir().mkpath(pictures);
    ViewData data;
    {
        SqLite db;
        db.sqlExecute(QStringLiteral("INSERT INTO users (id, user, mainlang, learninglang, "
                                     "usertype, isactive) VALUES (4, 'ayse', 1, 2, 'form', 1)"));
        data.user = *db.activeMemberExists();
        data.learnl = db.getLangByID(2);
        data.lessonNo = 1;
        const QStringList phrases = {QStringLiteral("apple"), QStringLiteral("red apple"),
                                     QStringLiteral("a green pear")};
        for (int i = 0; i < 40; ++i) {
            QImage img(512, 512, QImage::Format_RGB32);
            img.fill(QColor::fromHsv(i * 9, 160, 230));
            QPainter(&img).drawEllipse(64, 64, 384, 384);
            const QString file = pictures + QStringLiteral("/%1.jpg").arg(i + 1);
            img.save(file);
            qevObject w;
            w.userid = 4;
            w.wordlevel = QStringLiteral("tren1");
            w.wordID = i + 1;
            w.learningword = phrases.at(i % 3) + QString::number(i);
            w.img = file;
            w.successpoint = i % 5;
            db.insertQevObject(w);
        }
    }

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQuickWindow window;
    window.resize(400, 640);
    auto *area = new QQuickItem(window.contentItem());
    area->setSize(QSizeF(400, 640));
    QmlHost host(&engine, &window);
    window.show();

    std::unique_ptr<Exercise> shown;
    auto settle = [] {
        QEventLoop loop;
        QTimer::singleShot(30, &loop, &QEventLoop::quit);
        loop.exec();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // One question; type "" draws an empty area.
    auto question = [&](const QString &type) {
        shown.reset(); // the previous question goes, as the game replaces it
        settle();
        QEventLoop frame;
        QObject::connect(&window, &QQuickWindow::frameSwapped, &frame, &QEventLoop::quit);
        QTimer::singleShot(10000, &frame, &QEventLoop::quit);
        QElapsedTimer clock;
        clock.start();
        const TestMaker::Result r =
            TestMaker(data).sec(type.isEmpty() ? QStringLiteral("t") : type);
        if (r.paket.size() != 40)
            return -1.0;
        if (!type.isEmpty()) {
            shown = makeExercise(r, &data);
            if (!shown)
                return -1.0;
            host.showComponent(shown.get(), area);
            if (!shown->visual())
                return -1.0;
        }
        window.update();
        frame.exec();
        return double(clock.nsecsElapsed()) / 1e6;
    };

    const QStringList types = {QStringLiteral("t"), QStringLiteral("p"), QStringLiteral("y"),
                               QStringLiteral("f")};
    for (const QString &t : types) // warm the component caches
        question(t);
    question(QString());
    QHash<QString, QList<double>> times;
    for (int i = 0; i < runs; ++i) {
        for (const QString &t : types)
            times[t] << question(t);
        times[QString()] << question(QString());
    }
    for (const QList<double> &v : std::as_const(times)) {
        if (v.contains(-1)) {
            QTextStream(stderr) << "a question failed\n";
            return 1;
        }
    }
    const QHash<QString, QString> names = {{QStringLiteral("t"), QStringLiteral("touchcomp")},
                                           {QStringLiteral("p"), QStringLiteral("PopQuiz")},
                                           {QStringLiteral("y"), QStringLiteral("yesno")},
                                           {QStringLiteral("f"), QStringLiteral("makeSentence")}};
    QTextStream out(stdout);
    const double empty = median(times.value(QString()));
    out << "questions per exercise: " << runs << "\n";
    out << QStringLiteral("empty area      median %1 ms\n").arg(empty, 0, 'f', 2);
    for (const QString &t : types) {
        const double m = median(times.value(t));
        out << QStringLiteral("%1 median %2 ms  (+%3 ms over the empty area, goal 16)\n")
                   .arg(names.value(t), -15)
                   .arg(m, 0, 'f', 2)
                   .arg(m - empty, 0, 'f', 2);
    }
    return 0;
}
