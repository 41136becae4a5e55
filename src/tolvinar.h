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
    // Loads Main.qml into the engine; false when it failed.
    static bool loadWindow(QQmlApplicationEngine &engine);

private:
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
    QmlHost *m_host = nullptr;
    Navigator *m_navigator = nullptr;
};
