#pragma once

#include "UiHost.h"

#include <QHash>
#include <QList>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QQmlComponent;
class QQmlEngine;
class QQuickWindow;

// Makes the visual half of each view, pop-up and component from its QML file
// in the Tolvinar module and hands it to its C++ half, which owns it; the
// window's StackView mirrors the navigator's stack by these signals.
class QmlHost : public UiHost {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the application")
public:
    QmlHost(QQmlEngine *engine, QQuickWindow *window, QObject *parent = nullptr);
    ~QmlHost() override;

    void showView(View *view, Transition transition) override;
    void removeTopView() override;
    void removeAllViews() override;
    void showPopUp(PopUp *popup) override;
    void hidePopUp(PopUp *popup) override;
    void showComponent(ScreenComponent *component, QObject *area) override;
    void quit() override;
    QSizeF windowSize() const override;

    QQuickWindow *window() const { return m_window; }

    // Compiles the given files of the module on the engine's loader thread,
    // one after the other in that order, so the visuals made of them later
    // find them compiled, or compiling (then they wait for the rest).
    void prepare(const QStringList &uiPaths);

    // Creates the visual half of any object from a QML file of the module.
    QQuickItem *createVisual(const QString &uiPath, QObject *logic, QQuickItem *parent = nullptr);

Q_SIGNALS:
    // A view's visual goes on top of the window's stack, arriving as named.
    void viewShown(QQuickItem *item, Transitions::Transition transition);
    void topViewRemoved();
    void allViewsRemoved();

private:
    QQmlComponent *component(const QString &uiPath);
    void prepareNext();
    void placePopUps();
    // Makes an object of a module file with logic as its "view"; null, with
    // the file's errors logged, when the file did not load or build.
    QObject *create(const QString &uiPath, QObject *logic, QQuickItem *parent = nullptr);

    QQmlEngine *m_engine;
    QQuickWindow *m_window;
    QHash<QString, QQmlComponent *> m_components;
    QHash<QString, QQmlComponent *> m_preparing; // until their own component is made
    QStringList m_toPrepare;                     // waiting for the one compiling
    QQmlComponent *m_compiling = nullptr;        // of m_preparing
    QList<PopUp *> m_popups;                     // open or closing, for a window resize
};
