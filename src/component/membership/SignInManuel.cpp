#include "SignInManuel.h"

#include "Alerts/okDialog.h"
#include "Alerts/waiting.h"
#include "main/database/SqLite.h"
#include "main/network/BackendClient.h"
#include "platform/Texts.h"

#include <QPointer>

SignInManuel::SignInManuel(QObject *parent) : MembershipPanel(parent) {}
SignInManuel::~SignInManuel() = default;

void SignInManuel::setEmail(const QString &typed)
{
    const QString t = BackendLimits::clipped(typed, BackendLimits::email);
    if (t == m_email)
        return;
    m_email = t;
    Q_EMIT inputChanged();
}

void SignInManuel::setPassword(const QString &typed)
{
    const QString t = BackendLimits::clipped(typed, BackendLimits::password);
    if (t == m_password)
        return;
    m_password = t;
    Q_EMIT inputChanged();
}

void SignInManuel::btnSignIn_clickHandler()
{
    MembershipRoad *v = road();
    if (!v)
        return;
    auto *busy = new waiting(this);
    busy->show(Texts::alert("WAIT_PLS"));
    if (!m_backend)
        m_backend = new BackendClient(this);
    // The inputs go as they are; the server compares the password with
    // its stored hash, so the password itself is never looked up.
    QPointer<waiting> guard(busy);
    // Only the latest tap's answer counts: an earlier request that never
    // answered must not act on a later answer too.
    disconnect(m_answer);
    disconnect(m_failure);
    m_failure =
        connect(m_backend, &BackendClient::failed, this, [this, guard](const QString &operation) {
            if (operation != u"signIn")
                return;
            disconnect(m_answer);
            disconnect(m_failure);
            if (guard)
                guard->onClick(false);
            // The panel stays as it is; the learner may tap again.
            auto *message = new okDialog(this);
            message->setOk(Texts::button("OK"));
            message->show(
                Texts::alert(m_backend->lastFailure() == BackendClient::Failure::NoConnection
                                 ? "BACKEND_NO_CONNECTION"
                                 : "BACKEND_REFUSED"));
        });
    m_answer = connect(
        m_backend, &BackendClient::signedIn, this,
        [this, guard](const QList<QVariantMap> &records) {
            disconnect(m_failure);
            if (guard)
                guard->onClick(false);
            onSignedIn(records);
        },
        Qt::SingleShotConnection);
    m_backend->signIn(m_email, m_password, v->SelectLang());
}

void SignInManuel::onSignedIn(const QList<QVariantMap> &records)
{
    MembershipRoad *v = road();
    if (!v)
        return;
    if (records.size() != 1) {
        auto *message = new okDialog(this);
        message->setOk(Texts::button("OK"));
        message->show(Texts::alert("USER_LOGIN_ERROR"));
        return;
    }
    const QVariantMap &r = records.first();
    UserObj u;
    u.user = r.value(QStringLiteral("username")).toString();
    u.email = r.value(QStringLiteral("email")).toString();
    u.usertype = r.value(QStringLiteral("usertype")).toString();
    u.date = r.value(QStringLiteral("objectId")).toString();
    u.mainlang = r.value(QStringLiteral("mainlang")).toInt();
    u.learninglang = r.value(QStringLiteral("learninglang")).toInt();

    v->langparam =
        QVariantMap{{QStringLiteral("lastlevel"), r.value(QStringLiteral("lastlevel")).toInt()}};
    v->doRegister = false;
    // A new local row every time, also when one with this e-mail exists:
    // the local steps leave only the new one active.
    int id = 0;
    if (db())
        dbGuard([&] { id = db()->createUser(u); });
    u.id = id;
    v->user = u;
    if (id != 0)
        Q_EMIT stepRequested(Step::NextPage);
}

void SignInManuel::btnCreateNewUser_clickHandler()
{
    Q_EMIT stepRequested(Step::CreateUserForm);
}
