#include "loginMain.h"

#include "SignInManuel.h"
#include "views/Member_Ship.h"

void loginMain::btnSignInWithManuel_clickHandler()
{
    if (Member_Ship *v = view())
        v->goTo(new SignInManuel());
}
