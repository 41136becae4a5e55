#include "loginMain.h"

#include "Alerts/okDialog.h"
#include "main/database/SqLite.h"
#include "platform/Texts.h"
#include "qev/ConnectWithFaceBook.h"

#include <QDateTime>

void loginMain::btnSignInWithFacebook_clickHandler()
{
    // The service lives as long as this panel. Its "error" is not listened
    // to: a failed or cancelled sign-in leaves the panel as it was.
    auto *service = new ConnectWithFaceBook(QString(), this);
    connect(service, &ConnectWithFaceBook::success, this,
            [this, service] { onFacebookSuccess(service); });
    // Without a browser the sign-in cannot even start: say so; the panel
    // stays, with the e-mail road beside.
    connect(service, &ConnectWithFaceBook::noBrowser, this,
            [this] { tell(this, "FACEBOOK_NO_BROWSER"); });
    service->signInWithFB();
}

void loginMain::tell(QObject *opener, const char *alertKey)
{
    auto *message = new okDialog(opener);
    message->setOk(Texts::button("OK"));
    message->show(Texts::alert(alertKey));
}

void loginMain::onFacebookSuccess(ConnectWithFaceBook *service)
{
    MembershipRoad *v = road();
    if (!v || v->user)
        return; // a later "success" is ignored
    std::optional<UserObj> u = service->getUser();
    if (!u)
        return;
    if (u->email.trimmed().isEmpty()) {
        // An account needs an e-mail, and the back-end refuses a profile
        // without one. Signed out, the next tap may choose another profile.
        service->logOut();
        tell(this, "FACEBOOK_NO_EMAIL");
        return;
    }
    u->date = QDateTime::currentDateTime().toString(Qt::ISODate);
    u->mainlang = 1;
    u->learninglang = v->SelectLang();
    u->isactive = 1;
    int id = 0;
    if (db())
        dbGuard([&] { id = db()->createUser(*u); });
    if (id == 0)
        return; // no local row: the road stops on this panel
    u->id = id;
    v->user = *u;
    v->facebookToken = service->accessToken;
    Q_EMIT stepRequested(Step::SelectMainLang);
}

void loginMain::btnSignInWithManuel_clickHandler()
{
    Q_EMIT stepRequested(Step::SignInManuel);
}
