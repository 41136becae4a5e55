/*
 * Opens pop-ups as children of the tutor and passes the result of their closing to the caller's
 * callback. The tutor is also the context of each connection, so the callbacks are dropped when it
 * is destroyed.
 */
#include "views/TutorDialogs.h"

#include "Alerts/okDialog.h"
#include "Alerts/yesnoDialog.h"
#include "component/Report_Form.h"
#include "platform/PopUp.h"
#include "platform/Texts.h"
#include "platform/View.h"

#include <algorithm>

void TutorDialogs::ask(const char *key, std::function<void(bool)> answered)
{
    auto *question = new yesnoDialog(m_tutor);
    question->ikon = QStringLiteral("question");
    question->setYes(Texts::button("YES"));
    question->setNo(Texts::button("NO"));
    QObject::connect(question, &PopUp::closed, m_tutor, std::move(answered));
    question->show(Texts::alert(key));
}

void TutorDialogs::tell(const char *key, const char *button, std::function<void(bool)> closed)
{
    auto *message = new okDialog(m_tutor);
    message->setOk(Texts::button(button)); // in the device's language
    // Callers may leave the callback out; calling an empty std::function would throw.
    if (closed)
        QObject::connect(message, &PopUp::closed, m_tutor, std::move(closed));
    message->show(Texts::alert(key));
}

void TutorDialogs::report(const ReportParams &params, std::function<void()> sent)
{
    auto *form = new Report_Form(m_tutor);
    QObject::connect(form, &PopUp::closed, m_tutor, [sent = std::move(sent)](bool commit) {
        // A form closed without commit ends silently, so the caller hears only of a sent report.
        if (commit)
            sent();
    });
    form->show(params);
}

bool TutorDialogs::open() const
{
    // The tutor's direct children are searched, so no separate list of open dialogs has to be
    // kept.
    const auto popups = m_tutor->findChildren<PopUp *>(Qt::FindDirectChildrenOnly);
    return std::any_of(popups.begin(), popups.end(), [](PopUp *p) { return !p->isClosed(); });
}
