#include "ResetAll.h"

#include "Alerts/yesnoDialog.h"
#include "main/database/SqLite.h"
#include "platform/FacebookClient.h"
#include "platform/Navigator.h"
#include "platform/Texts.h"
#include "platform/View.h"

#include <QDir>
#include <QFileInfo>

namespace ResetAll {

void ask(View *view, std::function<void(bool commit)> onClosed)
{
    auto *question = new yesnoDialog(view);
    question->ikon = QStringLiteral("question");
    QObject::connect(question, &PopUp::closed, view, std::move(onClosed));
    question->show(Texts::alert("RESET_ALL"));
}

void deleteDatabaseFolder(View *view, const std::function<void()> &releaseStore)
{
    QDir folder(SqLite::databaseFolder());
    if (!folder.exists())
        return;
    if (releaseStore)
        releaseStore();
    folder.removeRecursively();
    if (QFileInfo::exists(SqLite::databasePath()))
        return;
    // The learner is removed from this device, and so is the Facebook
    // sign-in: the next Facebook tap asks the provider again.
    FacebookClient::forgetKeptToken();
    view->navigator()->popToFirstView();
}

} // namespace ResetAll
