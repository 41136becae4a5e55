#include "tolvinar.h"

#include "main/database/SqLite.h"
#include "main/sound/MakeSound.h"
#include "platform/Fonts.h"
#include "platform/Frames.h"
#include "platform/Navigator.h"
#include "platform/QmlHost.h"
#include "views/Konular.h"
#include "views/Member_Ship.h"
#include "views/Start.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QSqlDatabase>
#include <QThreadPool>
#include <QTimer>

#include <csignal>

tolvinar::tolvinar(QObject *parent) : QObject(parent) {}

tolvinar::~tolvinar()
{
    // The engine goes first: once it is gone no binding runs, so the views'
    // visual halves never see their C++ halves disappear under them.
    MakeSound::setLoadDeferral({});
    m_engine.reset();
    delete m_navigator;
    delete m_host;
}

void tolvinar::prepareProcess()
{
    // A write to a socket the server has closed must not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    MakeSound::chooseBackend();
}

void tolvinar::prepareApplication()
{
    QGuiApplication::setApplicationName(QStringLiteral("tolvinar"));
    QGuiApplication::setOrganizationName(QString());
    // A warm-up has them registering already: start waits for them.
    if (!Fonts::installing())
        Fonts::install();
}

void tolvinar::warmUp()
{
    QThreadPool *pool = QThreadPool::globalInstance();
    Fonts::installInBackground();
    pool->start([] {
        const QString name = QStringLiteral("warm-up");
        {
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        }
        QSqlDatabase::removeDatabase(name);
    });
    // A process that ends at once must not tear Qt down under them.
    qAddPostRoutine([] { QThreadPool::globalInstance()->waitForDone(); });
}

// Defined by the worker-script library, which the linker would drop unused.
void qml_register_types_QtQml_WorkerScript();

bool tolvinar::loadWindow(QQmlApplicationEngine &engine, const std::function<void()> &meanwhile)
{
    // Qt 6.4 does not look in the resource root for the static module's qmldir.
    engine.addImportPath(QStringLiteral("qrc:/"));
    // The module's plugin is optional: with the library's registrations
    // there, the loader thread does not open the plugin and its library.
    volatile auto workerScript = &qml_register_types_QtQml_WorkerScript;
    Q_UNUSED(workerScript);
    const QUrl url(QStringLiteral("qrc:/Tolvinar/Main.qml"));
    if (meanwhile) {
        // The loader thread reads the window's imports while this thread
        // does the work. The loader calls back to this thread for each module
        // with a plugin, so the work is one turn of this thread's events and
        // the wait serves those calls. The window is then made from the
        // loader's cache.
        QQmlComponent ahead(&engine, url, QQmlComponent::Asynchronous);
        QEventLoop loop;
        QObject::connect(&ahead, &QQmlComponent::statusChanged, &loop, &QEventLoop::quit);
        QTimer::singleShot(0, &loop, meanwhile);
        if (ahead.isLoading())
            loop.exec();
    }
    engine.load(url);
    // No file here has selector variants, so the file selector the first load
    // installed goes: it would search the resources for variants of every
    // picture and view loaded later.
    for (QQmlAbstractUrlInterceptor *interceptor : engine.urlInterceptors())
        engine.removeUrlInterceptor(interceptor);
    return !engine.rootObjects().isEmpty();
}

void tolvinar::deferSoundsToFrames(QQuickWindow *window)
{
    // A sound made while a screen is being built loads once that screen's
    // frame is out, so the frame does not wait for the sound's pipeline.
    MakeSound::setLoadDeferral(
        [window = QPointer<QQuickWindow>(window)](QObject *context, std::function<void()> load) {
            if (!window || !window->isExposed()) {
                load();
                return;
            }
            // Should no frame come, the sound still loads, a little later.
            Frames::runAfterNextFrame(window, context, std::move(load), 100);
            window->update();
        });
}

bool tolvinar::start(std::function<View *()> firstView)
{
    m_engine = std::make_unique<QQmlApplicationEngine>();
    // Start opens the database first of all: opened here while the window
    // loads, Start's own accessor shares this connection. Dropped once Start
    // has its own, before anything could set the file aside. The first
    // screen is foreseen meanwhile too, the decoding of its pictures started
    // and its font engines made: this thread only waits then.
    std::unique_ptr<SqLite> early;
    QStringList firstUis;
    std::function<void()> meanwhile;
    if (!firstView) {
        meanwhile = [&early, &firstUis] {
            if (!QFileInfo::exists(SqLite::databasePath()))
                return; // the open would make an empty file
            try {
                early = std::make_unique<SqLite>();
                if (!early->tablesPresent())
                    early.reset();
            } catch (const DbError &) {
                // Start meets the same and acts on it.
            }
            if (early)
                firstUis = Start::firstScreenUis(*early);
            const QString first = firstUis.value(0);
            if (first == View::uiPathOf(Member_Ship::staticMetaObject)) {
                Member_Ship::preparePictures();
                Fonts::prepareEngines(Member_Ship::firstFrameFonts());
            } else if (first == View::uiPathOf(Konular::staticMetaObject)) {
                Fonts::prepareEngines(Konular::firstFrameFonts());
            }
        };
    }
    const bool loaded = loadWindow(*m_engine, meanwhile);
    Fonts::stopPreparingEngines(); // from here on this thread is busy
    if (!loaded)
        return false;
    m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
    if (!m_window)
        return false;
    // Qt's Image finds the reader of its first picture by asking every image
    // plugin, which loads them all: done on a worker beside the first view's
    // start, once the window's own plugins are loaded. The level list and the
    // membership view decode their first pictures themselves, told the
    // format, so for them it waits for their first frame instead of
    // competing with it.
    auto loadImagePlugins = [] {
        QThreadPool::globalInstance()->start([] { QImageReader::supportedImageFormats(); });
    };
    const QString first = firstUis.value(0);
    if (first == View::uiPathOf(Konular::staticMetaObject) ||
        first == View::uiPathOf(Member_Ship::staticMetaObject)) {
        Frames::runAfterNextFrame(m_window, this, loadImagePlugins);
    } else {
        loadImagePlugins();
    }
    m_host = new QmlHost(m_engine.get(), m_window);
    // The start view's file and the first screen's compile on the loader
    // thread while this one makes the window and runs the start-up.
    if (early)
        m_host->prepare(QStringList{View::uiPathOf(Start::staticMetaObject)} + firstUis);
    deferSoundsToFrames(m_window);
    if (!firstView)
        firstView = [] { return new Start(); };
    Fonts::install(); // before the first view lays out any text
    m_navigator = new Navigator(std::move(firstView), m_host);
    m_window->setProperty("host", QVariant::fromValue<QObject *>(m_host));
    m_window->setProperty("navigator", QVariant::fromValue<QObject *>(m_navigator));
    m_navigator->start();
    return true;
}
