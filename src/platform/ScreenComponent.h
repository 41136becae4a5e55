#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

// A component shown inside a host's area (an exercise, the word card, the
// clock, the result list). Like a view, behaviour lives here and the visual
// half is <uiPath>, made by the UI host inside the area the host names; the
// host reports creation complete back, so the same code runs headless.
//
// A press anywhere inside the component is handled by the component first;
// then clicked() reaches the host, once per press.
class ScreenComponent : public QObject {
    Q_OBJECT
public:
    explicit ScreenComponent(QObject *parent = nullptr);
    ~ScreenComponent() override;

    // Relative to the QML module's root, e.g. "component/testler/touchcompUi.qml".
    virtual QString uiPath() const = 0;

    // Called once by the UI host when the visual half exists.
    void notifyCreationComplete();
    bool creationCompleted() const { return m_completed; }

    // Deletes the visual half, then the component: the visual's bindings
    // never see the component's own members go. Null does nothing.
    static void dispose(ScreenComponent *component);

    QObject *visual() const { return m_visual; }
    void setVisual(QObject *item) { m_visual = item; }

    // The QML half reports every press inside the component here, after the
    // press has been handled by the component's own handler.
    Q_INVOKABLE void pressed();

Q_SIGNALS:
    void creationComplete();
    void clicked();

protected:
    virtual void onCreationComplete() {}

private:
    bool m_completed = false;
    QPointer<QObject> m_visual;
};
