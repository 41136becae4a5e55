#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

// The C++ half of a view, a pop-up or a component. The UI host makes the
// visual half from uiPath() and hands it over with setVisual; from then on
// it belongs here and goes before this object does, however that goes (a
// deferred delete, dispose, or the parent's delete), so its bindings never
// run against a half-destroyed object. Hosts make visuals, never delete one.
class UiObject : public QObject {
    Q_OBJECT
public:
    explicit UiObject(QObject *parent = nullptr);
    ~UiObject() override;

    // The QML file of the visual half, relative to the module's root.
    virtual QString uiPath() const = 0;

    // The visual half, when a QML host made one.
    QObject *visual() const { return m_visual; }
    void setVisual(QObject *visual) { m_visual = visual; }

    // Called once by the UI host when the visual half exists (at once
    // headless); later calls do nothing.
    void notifyCreationComplete();
    bool creationCompleted() const { return m_completed; }

    // Deletes the visual half, then the object, now. Null does nothing.
    // Never from inside one of the object's own visual's handlers: there,
    // deleteLater() takes the visual along the same way.
    static void dispose(UiObject *object);

Q_SIGNALS:
    void creationComplete();

protected:
    // Runs when the visual half exists, before it is first drawn.
    virtual void onCreationComplete() {}
    bool event(QEvent *event) override;

private:
    void dropVisual();

    bool m_completed = false;
    QPointer<QObject> m_visual;
};
