#pragma once

#include "MembershipPanel.h"

class ConnectWithFaceBook;
#include <QtQml/qqmlregistration.h>

// The first panel: sign in with Facebook or with an e-mail account.
class loginMain : public MembershipPanel {
    Q_OBJECT
    QML_NAMED_ELEMENT(LoginMain)
    QML_UNCREATABLE("made by the membership view")
public:
    using MembershipPanel::MembershipPanel;

    // A new Facebook service for each tap; its first "success" while the
    // road holds no learner yet makes the local learner.
    Q_INVOKABLE void btnSignInWithFacebook_clickHandler();
    Q_INVOKABLE void btnSignInWithManuel_clickHandler();

    // A message over the membership view, in the device's language; the
    // opener is the view or anything on it.
    static void tell(QObject *opener, const char *alertKey);

private:
    void onFacebookSuccess(ConnectWithFaceBook *service);
};
