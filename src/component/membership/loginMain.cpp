#include "loginMain.h"

void loginMain::btnSignInWithManuel_clickHandler()
{
    Q_EMIT stepRequested(Step::SignInManuel);
}
