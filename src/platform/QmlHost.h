#pragma once

#include "UiHost.h"

#include <QHash>
#include <QList>
#include <QPointer>

class QQmlComponent;
class QQmlEngine;
class QQuickItem;
class QQuickWindow;

// Makes the visual half of each view from <name>Ui.qml in the Tolvinar
// module and mirrors the navigator's stack in the window's StackView.
class QmlHost : public UiHost {
    Q_OBJECT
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

    QQuickWindow *window() const { return m_window; }

    // Creates the visual half of any object from a QML file of the module.
    QQuickItem *createVisual(const QString &uiPath, QObject *logic, QQuickItem *parent = nullptr);

private:
    QQmlComponent *component(const QString &uiPath);

    QQmlEngine *m_engine;
    QQuickWindow *m_window;
    QHash<QString, QQmlComponent *> m_components;
    QList<QPointer<QQuickItem>> m_items;
    QHash<PopUp *, QPointer<QObject>> m_popups;
};
