// The tutor's card step in a real window: from the next-card step to the
// first frame of the new card's slide, against the same window sliding an
// empty item of the card area's size. Cards arrive, speak (a short real
// sound) and step as in use; only the slide's end is reported at the first
// frame instead of 500 ms later, so a run takes seconds, not minutes.
// Usage: bench_tutor [cards]
#include "FreshDevice.h"
#include "LevelFixture.h"
#include "component/testler/ogrenme.h"
#include "main/sound/MakeSound.h"
#include "platform/Navigator.h"
#include "tolvinar.h"
#include "views/ogretici.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTextStream>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>

Q_IMPORT_QML_PLUGIN(TolvinarPlugin)

using namespace levelfixture::tutor;

namespace {
QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    const auto children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *hit = findItem(child, name))
            return hit;
    }
    return nullptr;
}

// Milliseconds from fn() to the next frame the window has drawn.
double toNextFrame(QQuickWindow *window, const std::function<void()> &fn)
{
    QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    QElapsedTimer clock;
    clock.start();
    fn();
    if (!swapped.wait(2000))
        return -1;
    return clock.nsecsElapsed() / 1e6;
}

void report(const char *what, QList<double> v)
{
    std::sort(v.begin(), v.end());
    QTextStream(stdout) << what << ": median " << QString::number(v[v.size() / 2], 'f', 2)
                        << " ms, worst " << QString::number(v.last(), 'f', 2) << " ms over "
                        << v.size() << "\n";
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    tolvinar::prepareProcess();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("tolvinar"));
    MakeSound::chooseBackend();
    tolvinar::prepareApplication();
    const int cards = argc > 1 ? std::max(100, atoi(argv[1])) : 100;

    FreshDevice device;
    Level level;
    if (!prepare(level, device, 1, QStringLiteral(TUTOR_SOUND_DIR "/tick.mp3"))) {
        QTextStream(stderr) << "cannot prepare the level\n";
        return 1;
    }
    tolvinar tolv;
    if (!tolv.start())
        return 1;
    QQuickWindow *window = tolv.window();
    if (!QTest::qWaitForWindowExposed(window))
        return 1;
    if (!QTest::qWaitFor([&] { return tolv.navigator()->activeView()->viewName() == u"giris"; })) {
        QTextStream(stderr) << "the level home did not open\n";
        return 1;
    }
    ViewData *data = tolv.navigator()->activeView()->data;
    auto *tutor = tolv.navigator()->push<ogretici>(data);
    QTest::qWait(600); // the push transition

    QList<double> steps;
    while (steps.size() < cards) {
        ogrenme *card = tutor->kelimeKarti();
        if (!card)
            return 1;
        // In place: the moves end, the sound plays to its end.
        if (tutor->oncekikart())
            tutor->oncekikart()->moveEnded();
        card->moveEnded();
        if (!QTest::qWaitFor([&] { return tutor->nextCardPending(); }, 5000)) {
            QTextStream(stderr) << "the card's sound never ended\n";
            return 1;
        }
        if ((tutor->siradakiKelimeKarti() + 1) % 4 == 0) {
            tutor->again_clickHandler(); // the part's cards again rather than its tests
            continue;
        }
        const double ms = toNextFrame(window, [&] { tutor->tmrNextCart_timeout(); });
        if (ms >= 0)
            steps << ms;
    }

    // The same window, the same area, an empty item sliding in.
    QQuickItem *area = findItem(window->contentItem(), QStringLiteral("wrap"));
    tutor->again_clickHandler();
    MakeSound::stopAll();
    QQmlComponent component(qmlEngine(area));
    component.setData(
        "import QtQuick\n"
        "Item { width: parent ? parent.width : 0; height: parent ? parent.height : 0\n"
        "  property alias running: move.running\n"
        "  NumberAnimation on x { id: move; running: false; from: 400; to: 0; "
        "duration: 500 } }\n",
        QUrl());
    QList<double> empty;
    for (int i = 0; i < cards; ++i) {
        auto *item = qobject_cast<QQuickItem *>(component.create());
        item->setParentItem(area);
        empty << toNextFrame(window, [&] { item->setProperty("running", true); });
        delete item;
        QTest::qWait(1);
    }

    report("card step", steps);
    report("empty slide", empty);
    return 0;
}
