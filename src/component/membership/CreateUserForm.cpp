/*
 * Collects e-mail, user name and password, checks them on the create tap and puts the new learner
 * on the shared road. It then asks for the main language step, which completes that same learner.
 * The setters clip input and clear the error mark of the field being edited.
 */
#include "CreateUserForm.h"

#include "main/database/SqLite.h"
#include "platform/Texts.h"

#include <QDateTime>

CreateUserForm::CreateUserForm(QObject *parent)
    : MembershipPanel(parent), m_emailPrompt(Texts::alert("PROMPT_EMAIL")),
      m_userNamePrompt(Texts::alert("PROMPT_USER_NAME")),
      m_passwordPrompt(Texts::alert("PROMPT_PASSWORD"))
{
}

CreateUserForm::~CreateUserForm() = default;

void CreateUserForm::setEmail(const QString &typed)
{
    // Clipped before the comparison, so extra typing that clips back to the stored value emits
    // nothing.
    const QString t = BackendLimits::clipped(typed, BackendLimits::email);
    if (t == m_email)
        return;
    m_email = t;
    Q_EMIT inputChanged();
    edited(QStringLiteral("email"));
}

void CreateUserForm::setUserName(const QString &typed)
{
    const QString t = BackendLimits::clipped(typed, BackendLimits::userName);
    if (t == m_userName)
        return;
    m_userName = t;
    Q_EMIT inputChanged();
    edited(QStringLiteral("userName"));
}

void CreateUserForm::setPassword(const QString &typed)
{
    const QString t = BackendLimits::clipped(typed, BackendLimits::password);
    if (t == m_password)
        return;
    m_password = t;
    Q_EMIT inputChanged();
    edited(QStringLiteral("password"));
}

void CreateUserForm::refuse(QString &prompt, const QString &text, const QString &input)
{
    prompt = text;
    m_promptError = input;
    Q_EMIT promptsChanged();
}

void CreateUserForm::edited(const QString &input)
{
    // Only the mark goes; the prompt keeps the error text that refuse() put there.
    if (m_promptError != input)
        return;
    m_promptError.clear();
    Q_EMIT promptsChanged();
}

void CreateUserForm::btnCreateNewUser_clickHandler()
{
    MembershipRoad *v = road();
    if (!v || m_created)
        return; // a second tap while the panel slides out makes no second learner
    // The first failing check sets its prompt and ends the tap.
    if (m_email.isEmpty())
        return refuse(m_emailPrompt, emailError, QStringLiteral("email"));
    // "ab" is refused, "abc" passes.
    if (m_userName.size() < 3)
        return refuse(m_userNamePrompt, userNameError, QStringLiteral("userName"));
    if (m_password.isEmpty())
        return refuse(m_passwordPrompt, passwordError, QStringLiteral("password"));
    if (!m_promptError.isEmpty()) {
        m_promptError.clear();
        Q_EMIT promptsChanged();
    }

    // The password travels on the road beside the user, not inside the UserObj that goes to the
    // local store.
    v->password = m_password;
    UserObj u;
    u.user = m_userName;
    u.email = m_email;
    u.sex = QStringLiteral("Male");
    u.usertype = QStringLiteral("form");
    u.date = QDateTime::currentDateTime().toString(Qt::ISODate);
    // A starting value; SelectMainLang replaces it with the learner's choice.
    u.mainlang = 1;
    // 0 when the application id holds no edition word.
    u.learninglang = v->SelectLang();
    u.isactive = 1;
    if (db()) {
        dbGuard([&] {
            // The id must be filled in before updateUserStatus() gets the record. Without a store
            // it keeps its default, and the road still goes on.
            u.id = db()->createUser(u);
            db()->updateUserStatus(u);
        });
    }
    v->user = u;
    m_created = true;
    Q_EMIT stepRequested(Step::SelectMainLang);
}

void CreateUserForm::btnCancel_clickHandler()
{
    Q_EMIT stepRequested(Step::LoginMain);
}
