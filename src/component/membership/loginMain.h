#pragma once

#include "MembershipPanel.h"
#include <QtQml/qqmlregistration.h>

// The first panel: sign in with Facebook or with an e-mail account.
class loginMain : public MembershipPanel {
    Q_OBJECT
    QML_NAMED_ELEMENT(LoginMain)
    QML_UNCREATABLE("made by the membership view")
public:
    using MembershipPanel::MembershipPanel;

    // Facebook sign-in is not part of this build: the button is shown and
    // does nothing.
    Q_INVOKABLE void btnSignInWithFacebook_clickHandler() {}
    Q_INVOKABLE void btnSignInWithManuel_clickHandler();
};
