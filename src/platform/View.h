#pragma once

#include "Transition.h"
#include "UiObject.h"

#include <QString>
#include <QStringList>

struct ViewData;
class Navigator;

// A full-screen view of the stack. Behaviour lives here; the visual half is
// <class name>Ui.qml, made by the UI host and owned as every UiObject owns it.
class View : public UiObject {
    Q_OBJECT
    Q_PROPERTY(QString viewName READ viewName CONSTANT)
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity NOTIFY opacityChanged)
    Q_PROPERTY(QStringList menuLabels READ menuLabels NOTIFY menuChanged)
    Q_PROPERTY(bool menuOpen READ menuOpen NOTIFY menuChanged)
public:
    explicit View(QObject *parent = nullptr);
    ~View() override;

    ViewData *data = nullptr; // the session's shared view data

    QString viewName() const;
    QString uiPath() const override; // views/<class name>Ui.qml
    // The visual of a view class, before any view of it is made.
    static QString uiPathOf(const QMetaObject &view);

    qreal opacity() const { return m_opacity; }
    void setOpacity(qreal o);

    // The back key on this view: true when the view handled it.
    virtual bool backKeyPressed() { return false; }
    // Whether the back key reaches the view while one of its pop-ups is
    // open; otherwise it closes the pop-up only.
    virtual bool backKeyOverPopUps() const { return false; }

    // The navigator that pushed the view and owns it; null before.
    Navigator *navigator() const;

    // The view menu: the window shows menuLabels while menuOpen.
    virtual QStringList menuLabels() const { return {}; }
    bool menuOpen() const { return m_menuOpen; }
    Q_INVOKABLE void openViewMenu();
    Q_INVOKABLE void closeViewMenu();
    // An entry of the view menu was chosen; the menu is closed first.
    Q_INVOKABLE void chooseMenuEntry(int index);

Q_SIGNALS:
    void opacityChanged();
    void menuChanged();
    // The menu opened or closed: what is under the finger changed.
    void menuToggled();

protected:
    virtual void onMenuEntry(int index) { Q_UNUSED(index); }

private:
    qreal m_opacity = 1.0;
    bool m_menuOpen = false;
};
