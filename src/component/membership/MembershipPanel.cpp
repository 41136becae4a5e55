#include "MembershipPanel.h"

#include "main/database/SqLite.h"
#include "platform/Device.h"
#include "platform/Texts.h"

namespace {
struct EditionWord {
    const char *word;
    int lang;
};

// Searched in this order; the first word found wins.
constexpr EditionWord kEditionWords[] = {
    {"rusca", 10},      {"global", 2},     {"almanca", 3}, {"fransizca", 4}, {"italyanca", 6},
    {"yunanca", 11},    {"ispanyolca", 5}, {"japonca", 8}, {"cince", 9},     {"isvecce", 13},
    {"hollandaca", 12}, {"ibranice", 14},  {"danca", 15},  {"korece", 16},   {"portekizce", 17},
    {"latince", 18},    {"lehce", 19},     {"turkce", 1},  {"tolvinar", 7},  {"arapca", 7},
};
} // namespace

int MembershipRoad::editionLanguage(const QString &appId)
{
    for (const EditionWord &e : kEditionWords) {
        // A word at the very start of the id does not count, but a later
        // occurrence of the same word does.
        if (appId.indexOf(QLatin1String(e.word), 1) > 0)
            return e.lang;
    }
    return 0;
}

int MembershipRoad::SelectLang() const
{
    return editionLanguage(Device::appId());
}

MembershipPanel::MembershipPanel(QObject *parent) : QObject(parent)
{
    try {
        m_db = std::make_unique<SqLite>();
    } catch (const DbError &e) {
        traceDbError(e);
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
    return uiPathOf(*metaObject());
}

QString MembershipPanel::uiPathOf(const QMetaObject &panel)
{
    return QStringLiteral("component/membership/%1Ui.qml").arg(QLatin1String(panel.className()));
}

void MembershipPanel::notifyCreationComplete(MembershipRoad *road)
{
    if (m_completed)
        return;
    m_completed = true;
    m_road = road;
    onCreationComplete();
}

QString MembershipPanel::alertText(const QString &key) const
{
    return Texts::alert(key.toUtf8().constData());
}

QString MembershipPanel::buttonText(const QString &key) const
{
    return Texts::button(key.toUtf8().constData());
}
