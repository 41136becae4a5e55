#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

struct ViewData;
class Navigator;

enum class Transition { None, Slide, Flip };

// A full-screen view of the stack. Behaviour lives here; the visual half is
// <class name>Ui.qml, created by the UI host, which reports back when its
// creation has completed.
class View : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString viewName READ viewName CONSTANT)
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity NOTIFY opacityChanged)
public:
    explicit View(QObject *parent = nullptr);
    ~View() override;

    ViewData *data = nullptr; // the session's shared view data

    QString viewName() const;
    virtual QString uiPath() const; // relative to the QML module's root

    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal o);

    // Called once by the UI host when the visual half exists.
    void notifyCreationComplete();
    bool creationCompleted() const { return m_completed; }

    // The back key on this view: true when the view handled it.
    virtual bool backKeyPressed() { return false; }

    Navigator *navigator() const;

    // The visual half, when a QML host made one (for screenshots).
    QObject *visual() const { return m_visual; }
    void setVisual(QObject *item) { m_visual = item; }

Q_SIGNALS:
    void opacityChanged();
    void creationComplete();

protected:
    virtual void onCreationComplete() {}

private:
    qreal m_opacity = 1.0;
    bool m_completed = false;
    QPointer<QObject> m_visual;
};
