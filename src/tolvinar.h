#pragma once

#include <QObject>

#include <functional>
#include <memory>

class Navigator;
class QmlHost;
class QQmlApplicationEngine;
class QQuickWindow;
class View;

// The application: a phone-sized window with a view stack whose first view
// is Start.
class tolvinar : public QObject {
    Q_OBJECT
public:
    explicit tolvinar(QObject *parent = nullptr);
    ~tolvinar() override;

    // Loads the window and starts the first view (Start, unless tests give
    // another); false when QML failed.
    bool start(std::function<View *()> firstView = {});

    Navigator *navigator() const { return m_navigator; }
    QQuickWindow *window() const { return m_window; }

    // Process-wide setup that must happen before QGuiApplication exists.
    static void prepareProcess();
    // Names and fonts; after QGuiApplication exists.
    static void prepareApplication();
    // What the first screen needs that does not depend on the window, done on
    // worker threads while the window's QML loads: the shipped fonts, and
    // with them the system font list (Qt's font database is shared between
    // threads), and the SQL driver's library. Call it before
    // prepareApplication.
    // Only for a process that no longer changes its environment: the font
    // library reads it on those threads, and getenv races setenv.
    static void warmUp();
    // Loads Main.qml into the engine; false when it failed. With meanwhile,
    // the window's imports load on the engine's loader thread while this
    // thread runs it.
    static bool loadWindow(QQmlApplicationEngine &engine,
                           const std::function<void()> &meanwhile = {});

private:
    static void deferSoundsToFrames(QQuickWindow *window);

    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
    QmlHost *m_host = nullptr;
    Navigator *m_navigator = nullptr;
};
