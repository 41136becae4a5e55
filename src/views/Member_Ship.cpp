#include "Member_Ship.h"

#include "Alerts/okDialog.h"
#include "Alerts/waiting.h"
#include "Konular.h"
#include "Theme.h"
#include "component/membership/CreateUserForm.h"
#include "component/membership/MembershipPanel.h"
#include "component/membership/SelectMainLang.h"
#include "component/membership/SignInManuel.h"
#include "component/membership/loginMain.h"
#include "main/database/SqLite.h"
#include "main/network/BackendClient.h"
#include "platform/Device.h"
#include "platform/FacebookClient.h"
#include "platform/Fonts.h"
#include "platform/Navigator.h"
#include "platform/ShippedPictures.h"
#include "platform/Texts.h"
#include "records/ViewData.h"

namespace {
constexpr int kCreateDelayMs = 1000;
} // namespace

Member_Ship::Member_Ship(QObject *parent) : View(parent)
{
    m_createTimer.setSingleShot(true);
    m_createTimer.setInterval(kCreateDelayMs);
    connect(&m_createTimer, &QTimer::timeout, this, &Member_Ship::createAccount);
    try {
        m_db = std::make_unique<SqLite>();
    } catch (const DbError &e) {
        traceDbError(e);
        // The local steps then end the road without a message.
    }
}

Member_Ship::~Member_Ship() = default;

QString Member_Ship::alertText(const QString &key) const
{
    return Texts::alert(key.toUtf8().constData());
}

BackendClient *Member_Ship::backend()
{
    if (!m_backend) {
        m_backend = new BackendClient(this);
        connect(m_backend, &BackendClient::failed, this, &Member_Ship::onBackendFailed);
    }
    return m_backend;
}

void Member_Ship::preparePictures()
{
    ShippedPictures::prepare(QStringLiteral("Logo"));
}

QList<QFont> Member_Ship::firstFrameFonts()
{
    const Theme theme;
    auto size = [&theme](const char *name) { return theme.property(name).toInt(); };
    return {Fonts::textFont(size("fontLogo"), true), Fonts::textFont(size("fontHeadline"), true),
            Fonts::textFont(size("fontBody")), Fonts::textFont(size("fontSmall")),
            Fonts::textFont(size("fontLabel"), true)}; // the last: the first panel's question
}

QString Member_Ship::firstPanelUi()
{
    return MembershipPanel::uiPathOf(loginMain::staticMetaObject);
}

void Member_Ship::onCreationComplete()
{
    auto *first = new loginMain();
    placePanel(first, true);
    m_current = first;
    Q_EMIT panelsChanged();
}

void Member_Ship::placePanel(MembershipPanel *panel, bool inWrapper)
{
    panel->setParent(this);
    connect(panel, &MembershipPanel::stepRequested, this, &Member_Ship::onStepRequested);
    if (inWrapper)
        m_inWrapper.append(panel);
    Q_EMIT panelAdded(panel, inWrapper);
    panel->notifyCreationComplete(this);
}

void Member_Ship::onStepRequested(MembershipPanel::Step step)
{
    using Step = MembershipPanel::Step;
    switch (step) {
    case Step::LoginMain:
        return goTo(new loginMain());
    case Step::SignInManuel:
        return goTo(new SignInManuel());
    case Step::CreateUserForm:
        return goTo(new CreateUserForm());
    case Step::SelectMainLang:
        return goTo(new SelectMainLang());
    case Step::NextPage:
        return goToNextPage();
    }
}

void Member_Ship::goTo(MembershipPanel *panel)
{
    if (!panel)
        return;
    placePanel(panel, false);
    MembershipPanel *outgoing = m_current;
    m_previous = outgoing;
    m_current = panel;
    Q_EMIT panelsChanged();
    Q_EMIT slideStarted(panel, outgoing);
    // Without a visual half there is no tween whose end to wait for.
    if (!visual())
        slideEnded(panel);
}

void Member_Ship::slideEnded(QObject *panel)
{
    if (!panel || panel != m_current)
        return;
    // The first panel and the information panel sit in the wrapper group
    // and go; panels that came in by a slide stay where it left them.
    if (m_previous && m_inWrapper.contains(m_previous))
        removePanel(m_previous);
    m_infoPanel = false;
    Q_EMIT panelsChanged();
}

void Member_Ship::removePanel(MembershipPanel *panel)
{
    m_inWrapper.removeAll(panel);
    if (m_previous == panel)
        m_previous = nullptr;
    Q_EMIT panelRemoved(panel);
    panel->deleteLater(); // may be in one of its own handlers
}

void Member_Ship::goToNextPage()
{
    m_busy = new waiting(this);
    m_busy->show(Texts::alert("WAIT_PLS"));
    if (!user || !data)
        return;

    std::optional<langObje> mainl, learnl;
    if (m_db) {
        dbGuard([&] {
            mainl = m_db->getLangByID(user->mainlang);
            learnl = m_db->getLangByID(user->learninglang);
        });
    }
    data->user = user;
    data->mainl = mainl;
    data->learnl = learnl;

    // An id without an edition word gives a language the store has no row
    // for: no levels could be made, so no account is made for it either.
    if (!learnl) {
        stopRoad("DB_UNREADABLE");
        return;
    }
    if (!doRegister) {
        finishRoad(true);
        return;
    }
    registrationSearch();
}

void Member_Ship::registrationSearch()
{
    if (m_searchSent)
        return; // one registration search per view; the busy pop-up stays
    m_searchSent = true;
    BackendClient *client = backend();
    m_searchConnection = connect(client, &BackendClient::searched, this, &Member_Ship::onSearched);
    // A Facebook account is found only with the sign-in's token, which the
    // back-end checks with the provider.
    client->registrationSearch(user->email, user->usertype, SelectLang(),
                               user->usertype == u"fb" ? facebookToken : QString());
}

void Member_Ship::onSearched(int count, const QList<QVariantMap> &records)
{
    disconnect(m_searchConnection);
    if (!user)
        return;
    if (count == 0) {
        m_createTimer.start();
        return;
    }
    if (user->usertype == u"form") {
        endBusy(true); // the e-mail account exists already
        offerSignIn();
        return;
    }
    if (user->usertype != u"fb")
        return;
    if (count > 1) {
        // The back-end cannot tell which of them is this learner's: no try
        // with this profile can go on.
        leaveFacebookRoad("FACEBOOK_SEVERAL_ACCOUNTS");
        return;
    }
    // The back-end hands an account's object id only to its owner; an
    // answer that found the account but lacks it cannot continue the road.
    const QString objectId = records.size() == 1
                                 ? records.first().value(QStringLiteral("objectId")).toString()
                                 : QString();
    if (objectId.isEmpty()) {
        stopRoad("BACKEND_REFUSED");
        return;
    }
    langparam = QVariantMap{
        {QStringLiteral("lastlevel"), records.first().value(QStringLiteral("lastlevel")).toInt()}};
    user->date = objectId;
    finishRoad(true);
}

void Member_Ship::createAccount()
{
    m_createTimer.stop(); // a test may fire it early
    if (!user)
        return;
    BackendClient::NewUser u;
    u.username = user->user;
    u.password = password;
    u.email = user->email;
    u.mainlang = user->mainlang;
    u.learninglang = user->learninglang;
    u.usertype = user->usertype;
    u.os = Device::os();
    u.manufacturer = Device::manufacturer();
    u.model = Device::runtimeVersion();
    u.defaultlang = Device::languageCode();
    if (user->usertype == u"fb")
        u.accessToken = facebookToken;
    BackendClient *client = backend();
    disconnect(m_createdConnection);
    m_createdConnection = connect(client, &BackendClient::created, this, &Member_Ship::onCreated,
                                  Qt::SingleShotConnection);
    client->createUser(u);
}

void Member_Ship::onBackendFailed(const QString &operation)
{
    if (operation != u"search" && operation != u"create")
        return;
    if (backend()->lastErrorCode() == BackendClient::kEmailMissing) {
        leaveFacebookRoad("FACEBOOK_NO_EMAIL");
        return;
    }
    stopRoad(backend()->lastFailure() == BackendClient::Failure::NoConnection
                 ? "BACKEND_NO_CONNECTION"
                 : "BACKEND_REFUSED");
}

void Member_Ship::haltRoad()
{
    // Nothing of this road is awaited any more; it may be taken anew.
    disconnect(m_searchConnection);
    disconnect(m_createdConnection);
    m_searchSent = false;
    endBusy(false);
}

void Member_Ship::stopRoad(const char *alertKey)
{
    // The road stops here and can be taken again from the same panel.
    haltRoad();
    auto *message = new okDialog(this);
    message->setOk(Texts::button("OK"));
    message->show(Texts::alert(alertKey));
    if (m_current)
        m_current->roadFailed();
}

void Member_Ship::leaveFacebookRoad(const char *alertKey)
{
    // No try from here can succeed with this Facebook profile: told, the
    // learner is back at the first panel, signed out of Facebook, with the
    // e-mail road open.
    haltRoad();
    user.reset();
    facebookToken.clear();
    FacebookClient::forgetKeptToken();
    loginMain::tell(this, alertKey);
    goTo(new loginMain());
}

void Member_Ship::offerSignIn()
{
    // The account exists: tell the learner, then the sign-in panel with the
    // e-mail filled in. No account is made on this road, so it is open again
    // from there, for a sign-in, another new account or Facebook: the search
    // may be sent anew and the next panel builds its own learner.
    const QString email = user ? user->email : QString();
    password.clear();
    user.reset();
    m_searchSent = false;
    auto *message = new okDialog(this);
    message->setOk(Texts::button("SIGN_IN"));
    connect(message, &PopUp::closed, this, [this, email] {
        auto *panel = new SignInManuel();
        panel->setEmail(email);
        goTo(panel);
    });
    message->show(Texts::alert("EMAIL_TAKEN"));
}

void Member_Ship::onCreated(const QString &objectId)
{
    if (!user)
        return;
    user->date = objectId;
    password.clear(); // sent once; not kept
    finishRoad(false);
}

void Member_Ship::finishRoad(bool openLevels)
{
    const bool ready = registerLocalDB();
    // Levels are opened before the push so that the level list, which reads
    // its rows when it is built, shows them open; this runs whether or not
    // the local steps got that far.
    if (openLevels && m_db) {
        const int lastlevel = langparam ? langparam->value(QStringLiteral("lastlevel")).toInt() : 0;
        if (lastlevel > 1)
            dbGuard([&] { m_db->openTillLastLevel(lastlevel); });
    }
    if (ready) {
        navigator()->push<Konular>(data);
        return;
    }
    if (!user)
        return; // the road was left meanwhile
    // The back-end has the account but this device could not keep it: told,
    // and the panel is open again. The next try searches anew, finds the
    // account and offers the sign-in.
    stopRoad("ACCOUNT_NOT_SAVED");
}

bool Member_Ship::registerLocalDB()
{
    endBusy(false);
    if (!m_db || !user || !data)
        return false;
    bool ready = false;
    dbGuard([&] {
        if (m_db->deactiveAlluser() == 0)
            return;
        if (m_db->updateActiveUser(user->id) == 0)
            return;
        if (m_db->updateUser(*user) == 0)
            return;
        // No row for the edition language: there are no levels to make.
        if (!data->learnl)
            return;
        data->user = user;
        m_db->levelExecute(*user, *data->learnl);
        ready = true;
    });
    return ready;
}

void Member_Ship::endBusy(bool commit)
{
    if (m_busy)
        m_busy->onClick(commit);
    else
        setOpacity(1.0);
}
