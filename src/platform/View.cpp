/*
 * Derives a view's name and QML path from its run-time class and keeps the opacity and menu state
 * that QML binds to. Calls that change nothing return before any signal.
 */
#include "View.h"

View::View(QObject *parent) : UiObject(parent) {}
View::~View() = default;

QString View::viewName() const
{
    return QString::fromLatin1(metaObject()->className());
}

QString View::uiPath() const
{
    return uiPathOf(*metaObject());
}

QString View::uiPathOf(const QMetaObject &view)
{
    // A class HomeView gives views/HomeViewUi.qml.
    return QStringLiteral("views/%1Ui.qml").arg(QLatin1String(view.className()));
}

void View::setOpacity(qreal o)
{
    if (qFuzzyCompare(o, m_opacity))
        return;
    m_opacity = o;
    Q_EMIT opacityChanged();
}

void View::openViewMenu()
{
    if (menuLabels().isEmpty() || m_menuOpen)
        return;
    m_menuOpen = true;
    Q_EMIT menuChanged();
    Q_EMIT menuToggled();
}

void View::closeViewMenu()
{
    if (!m_menuOpen)
        return;
    m_menuOpen = false;
    Q_EMIT menuChanged();
    Q_EMIT menuToggled();
}

void View::chooseMenuEntry(int index)
{
    closeViewMenu();
    // An index outside menuLabels only closes the menu.
    if (index >= 0 && index < menuLabels().size())
        onMenuEntry(index);
}
