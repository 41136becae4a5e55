#pragma once

#include "MembershipPanel.h"

// The first panel: sign in with Facebook or with an e-mail account.
class loginMain : public MembershipPanel {
    Q_OBJECT
public:
    using MembershipPanel::MembershipPanel;

    // Facebook sign-in is not part of this build: the button is shown and
    // does nothing.
    Q_INVOKABLE void btnSignInWithFacebook_clickHandler() {}
    Q_INVOKABLE void btnSignInWithManuel_clickHandler();
};
