/*
 * Lists the languages, takes the learner's choice and writes it to the road's user as the main
 * language. The next page is requested only once the store reports a written row.
 */
#include "SelectMainLang.h"

#include "Alerts/okDialog.h"
#include "main/database/SqLite.h"
#include "platform/Device.h"
#include "platform/Texts.h"

SelectMainLang::SelectMainLang(QObject *parent) : MembershipPanel(parent) {}
SelectMainLang::~SelectMainLang() = default;

void SelectMainLang::onCreationComplete()
{
    if (db())
        dbGuard([&] { m_langs = db()->getLangs(); });
    // Names as the device's language calls them.
    const bool turkish = Device::languageCode() == u"tr";
    m_names.clear();
    // Filled in the order of m_langs, so an index picked among the names also finds the language's
    // id.
    for (const langObje &l : std::as_const(m_langs))
        m_names.append(turkish ? l.show : l.eng);
    Q_EMIT listChanged();
}

void SelectMainLang::setSelectedIndex(int index)
{
    // Anything out of range means no selection: with 5 languages, index 5 becomes -1.
    if (index < -1 || index >= m_langs.size())
        index = -1;
    if (index == m_selected)
        return;
    m_selected = index;
    Q_EMIT selectionChanged();
}

void SelectMainLang::setOkEnabled(bool on)
{
    if (on == m_okEnabled)
        return;
    m_okEnabled = on;
    Q_EMIT okEnabledChanged();
}

void SelectMainLang::btnOK_clickHandler()
{
    if (!m_okEnabled)
        return;
    setOkEnabled(false);
    if (m_selected < 0) {
        auto *message = new okDialog(this);
        message->setOk(Texts::button("OK"));
        message->show(Texts::alert("SELECT_MAIN_LANG_ERROR"));
        setOkEnabled(true);
        return;
    }
    MembershipRoad *v = road();
    if (!v || !v->user)
        return;
    v->user->mainlang = m_langs.at(m_selected).id;
    // Stays 0 without a store, and then NextPage is not requested.
    int written = 0;
    if (db())
        dbGuard([&] { written = db()->updateUser(*v->user); });
    if (written != 0)
        Q_EMIT stepRequested(Step::NextPage);
}
