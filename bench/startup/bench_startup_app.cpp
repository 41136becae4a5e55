// The application as main.cpp starts it. Prints, in ms from the moment the
// benchmark started it: "main" at the entry of main(), "frame" at the first
// frame drawn after the first screen was pushed, "settled" at the last frame
// of that screen's entrance (no animation, transition or flick running and no
// frame after it for a while), and "peak_rss_kb" read at that settled frame;
// then exits.
#include "StartupProbe.h"
#include "platform/Navigator.h"
#include "tolvinar.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdlib>

Q_IMPORT_QML_PLUGIN(TolvinarPlugin)

namespace {

bool inherits(const QObject *o, const char *className)
{
    for (const QMetaObject *m = o->metaObject(); m; m = m->superClass()) {
        if (qstrcmp(m->className(), className) == 0)
            return true;
    }
    return false;
}

bool busy(const QObject *o)
{
    if (inherits(o, "QQuickAbstractAnimation") || inherits(o, "QQuickTransition"))
        return o->property("running").toBool();
    // The window's view stack, a QML type of the module.
    if (QByteArray(o->metaObject()->className()).startsWith("ViewStack_QMLTYPE_"))
        return o->property("busy").toBool();
    if (inherits(o, "QQuickFlickable"))
        return o->property("moving").toBool();
    return false;
}

// Anything in the window still moving: its objects and items, all the way down.
bool animating(QObject *o, QSet<QObject *> &seen)
{
    if (!o || seen.contains(o))
        return false;
    seen.insert(o);
    if (busy(o))
        return true;
    for (QObject *child : o->children()) {
        if (animating(child, seen))
            return true;
    }
    if (auto *item = qobject_cast<QQuickItem *>(o)) {
        for (QQuickItem *child : item->childItems()) {
            if (animating(child, seen))
                return true;
        }
    }
    return false;
}

bool animating(QQuickWindow *window)
{
    QSet<QObject *> seen;
    return animating(window, seen) || animating(window->contentItem(), seen);
}

} // namespace

int main(int argc, char **argv)
{
    const double atMain = msSinceStarted();
    tolvinar::prepareProcess();
    QGuiApplication app(argc, argv);
    tolvinar::warmUp();
    tolvinar::prepareApplication();
    tolvinar application;
    if (!application.start())
        return 1;
    QQuickWindow *window = application.window();

    // A frame that no other follows within this while is the last of the
    // entrance, once nothing is left running; the time is that frame's own.
    constexpr int quietMs = 300;
    constexpr int giveUpMs = 10000;
    bool first = true;
    double lastFrame = 0;
    long lastPeak = -1;
    QTimer quiet;
    quiet.setSingleShot(true);
    QObject::connect(&quiet, &QTimer::timeout, &app, [&] {
        if (animating(window)) {
            if (msSinceStarted() - lastFrame > giveUpMs) {
                std::fputs("never settled\n", stdout);
                std::_Exit(1);
            }
            quiet.start(quietMs);
            return;
        }
        report("main", atMain);
        report("settled", lastFrame);
        report("peak_rss_kb", double(lastPeak));
        std::_Exit(0);
    });
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&] {
        if (application.navigator()->depth() < 2)
            return;
        lastFrame = msSinceStarted();
        if (first) {
            first = false;
            report("frame", lastFrame);
        }
        lastPeak = peakRssKb();
        quiet.start(quietMs);
    });
    return QGuiApplication::exec();
}
