#include "MembershipPanel.h"

#include "main/database/SqLite.h"
#include "platform/Texts.h"
#include "views/Member_Ship.h"

MembershipPanel::MembershipPanel(QObject *parent) : QObject(parent)
{
    try {
        m_db = std::make_unique<SqLite>();
    } catch (const DbError &) {
        // Store steps of this panel then do nothing.
    }
}

MembershipPanel::~MembershipPanel() = default;

QString MembershipPanel::panelName() const
{
    return QString::fromLatin1(metaObject()->className());
}

QString MembershipPanel::uiPath() const
{
    return QStringLiteral("component/membership/%1Ui.qml").arg(panelName());
}

void MembershipPanel::notifyCreationComplete()
{
    if (m_completed)
        return;
    m_completed = true;
    onCreationComplete();
}

Member_Ship *MembershipPanel::view() const
{
    return qobject_cast<Member_Ship *>(parent());
}

QString MembershipPanel::alertText(const QString &key) const
{
    return Texts::alert(key.toUtf8().constData());
}

QString MembershipPanel::buttonText(const QString &key) const
{
    return Texts::button(key.toUtf8().constData());
}
