#include "View.h"

#include "Navigator.h"

View::View(QObject *parent) : UiObject(parent) {}
View::~View() = default;

QString View::viewName() const
{
    return QString::fromLatin1(metaObject()->className());
}

QString View::uiPath() const
{
    return QStringLiteral("views/%1Ui.qml").arg(viewName());
}

void View::setOpacity(qreal o)
{
    if (qFuzzyCompare(o, m_opacity))
        return;
    m_opacity = o;
    Q_EMIT opacityChanged();
}

Navigator *View::navigator() const
{
    return qobject_cast<Navigator *>(parent()); // the navigator that pushed it owns it
}

void View::openViewMenu()
{
    if (menuLabels().isEmpty() || m_menuOpen)
        return;
    m_menuOpen = true;
    Q_EMIT menuChanged();
    // A double tap on the menu button must not close it again.
    if (Navigator *nav = navigator())
        nav->holdInput();
}

void View::closeViewMenu()
{
    if (!m_menuOpen)
        return;
    m_menuOpen = false;
    Q_EMIT menuChanged();
    // A second tap on an entry must not reach the row below.
    if (Navigator *nav = navigator())
        nav->holdInput();
}

void View::chooseMenuEntry(int index)
{
    closeViewMenu();
    if (index >= 0 && index < menuLabels().size())
        onMenuEntry(index);
}
