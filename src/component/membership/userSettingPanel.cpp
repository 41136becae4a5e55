/*
 * Splits the languages into those the user has started and the rest, and switches the view data to
 * the one picked. show() copies the user and main language, opens the pop-up and lets fill() read
 * both lists. Either list's handler ends in switchTo(), which pushes a new level list and closes;
 * a language from the second list is first recorded in the database.
 */
#include "userSettingPanel.h"

#include "main/database/SqLite.h"
#include "platform/Device.h"
#include "platform/Navigator.h"
#include "platform/Texts.h"
#include "platform/View.h"
#include "records/ViewData.h"
#include "views/Konular.h"

#include <QSet>

namespace {
// Names as the device's language calls them, like the level list's.
QStringList shownNames(const QList<langObje> &langs)
{
    const bool turkish = Device::languageCode() == u"tr";
    QStringList out;
    for (const langObje &l : langs)
        out.append(turkish ? l.show : l.eng);
    return out;
}
} // namespace

userSettingPanel::userSettingPanel(QObject *parent) : PopUp(parent)
{
    // A database that fails to open must not stop the pop-up: m_db stays null, and its users test
    // for that.
    try {
        m_db = std::make_unique<SqLite>();
    } catch (const DbError &e) {
        traceDbError(e);
        // The lists stay empty.
    }
}

userSettingPanel::~userSettingPanel() = default;

QStringList userSettingPanel::learnedNames() const
{
    return shownNames(m_learned);
}

QStringList userSettingPanel::otherNames() const
{
    return shownNames(m_other);
}

void userSettingPanel::show(ViewData *data)
{
    // With null data, switchTo() only closes the pop-up.
    m_data = data;
    if (data) {
        m_user = data->user;
        m_mainl = data->mainl;
    }
    open();
    fill();
}

void userSettingPanel::fill()
{
    // Cleared before the check, so without a database or user the lists end up empty rather than
    // stale.
    m_learned.clear();
    m_other.clear();
    if (m_db && m_user) {
        dbGuard([&] {
            m_learned = m_db->myLangs(m_user->id);
            // Compared by English name: the learned ones and the main language go.
            QSet<QString> taken;
            for (const langObje &l : std::as_const(m_learned))
                taken.insert(l.eng);
            if (m_mainl)
                taken.insert(m_mainl->eng);
            const QList<langObje> all = m_db->getLangs();
            for (const langObje &l : all) {
                // With French learned and Turkish as main language, French, German and Turkish
                // leave only German.
                if (!taken.contains(l.eng))
                    m_other.append(l);
            }
        });
    }
    Q_EMIT listsChanged();
}

void userSettingPanel::switchTo(const langObje &lang)
{
    if (m_data) {
        // Set before the push, because the new view is handed this same view data.
        m_data->learnl = lang;
        if (Navigator *nav = Navigator::of(this))
            nav->push<Konular>(m_data);
    }
    close(true);
}

void userSettingPanel::lstLearningLangs_doubleClickHandler(int index)
{
    if (!isOpen() || index < 0 || index >= m_learned.size())
        return;
    switchTo(m_learned.at(index));
}

void userSettingPanel::lstLanguages_clickHandler(int index)
{
    if (!isOpen() || index < 0 || index >= m_other.size() || !m_user || !m_db)
        return;
    // A copy, since removeAt() below would leave a reference into the list dangling while lang is
    // still needed.
    const langObje lang = m_other.at(index);
    // When the guard reports false, both lists stay as they are and the pop-up stays open.
    if (!dbGuard([&] { m_db->levelExecute(*m_user, lang); }))
        return;
    m_other.removeAt(index);
    m_learned.append(lang);
    Q_EMIT listsChanged();
    switchTo(lang);
}

void userSettingPanel::kapat_clickHandler()
{
    close(true);
}
