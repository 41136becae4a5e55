#pragma once

#include "Alerts/waiting.h"
#include "component/membership/MembershipPanel.h"
#include "platform/View.h"

#include <QFont>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QVariantMap>

#include <QtQml/qqmlregistration.h>
#include <memory>

class BackendClient;
class SqLite;

// The view of a device without an active learner. Its panels lead the
// learner through sign-up or sign-in; every road ends here: the account is
// registered on the back-end where needed, the learner becomes the device's
// one active learner with a full set of level rows, and the level list is
// pushed. The panels fill the road (user, password, ...) and ask for their
// next step by a signal, so they never include this view.
class Member_Ship : public View, public MembershipRoad {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("pushed by the navigator")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QObject *currentPanel READ currentPanel NOTIFY panelsChanged)
    Q_PROPERTY(bool infoPanelShown READ infoPanelShown NOTIFY panelsChanged)
public:
    explicit Member_Ship(QObject *parent = nullptr);
    ~Member_Ship() override;

    QString title() const { return QStringLiteral("MemberShip"); }
    // The visual of the panel the view opens with.
    static QString firstPanelUi();
    // Starts decoding the pictures the view shows at once on a worker thread.
    static void preparePictures();
    // The fonts of the texts the view shows at once, with its first panel.
    static QList<QFont> firstFrameFonts();

    // Slides the panel in and the current one out. The view takes the panel.
    void goTo(MembershipPanel *panel);
    // Continues once user holds the learner with its main language.
    void goToNextPage();

    MembershipPanel *currentPanel() const { return m_current; }
    MembershipPanel *previousPanel() const { return m_previous; }
    bool infoPanelShown() const { return m_infoPanel; }
    waiting *busyPopUp() const { return m_busy; }
    BackendClient *backendClient() { return backend(); }
    QTimer *createTimer() { return &m_createTimer; }

    // A label text of the layout, by its "alerts" or "buttons" key.
    Q_INVOKABLE QString alertText(const QString &key) const;

public Q_SLOTS:
    // Creates the back-end account; fired by the one-second delay after a
    // search that found nothing.
    void createAccount();
    // The QML reports that the incoming panel's slide has ended.
    void slideEnded(QObject *panel);

Q_SIGNALS:
    void panelsChanged();
    // For the visual half: a panel to show (in the wrapper group or over
    // the view), a slide to play, a panel to drop.
    void panelAdded(QObject *panel, bool inWrapper);
    void slideStarted(QObject *incoming, QObject *outgoing);
    void panelRemoved(QObject *panel);

protected:
    void onCreationComplete() override;

private:
    void onStepRequested(MembershipPanel::Step step);
    void placePanel(MembershipPanel *panel, bool inWrapper);
    void removePanel(MembershipPanel *panel);
    void registrationSearch();
    void onSearched(int count, const QList<QVariantMap> &records);
    void onCreated(const QString &objectId);
    void onBackendFailed(const QString &operation);
    void haltRoad();
    // Ends the road with a message; the panel on screen tries again.
    void stopRoad(const char *alertKey);
    // Ends the Facebook road with a message on a new first panel.
    void leaveFacebookRoad(const char *alertKey);
    void offerSignIn();
    void finishRoad(bool openLevels);
    bool registerLocalDB();
    void endBusy(bool commit);
    BackendClient *backend();

    QPointer<MembershipPanel> m_current;
    QPointer<MembershipPanel> m_previous;
    QList<QPointer<MembershipPanel>> m_inWrapper;
    bool m_infoPanel = true;
    bool m_searchSent = false;
    QPointer<waiting> m_busy;
    QTimer m_createTimer;
    BackendClient *m_backend = nullptr;
    QMetaObject::Connection m_searchConnection;
    QMetaObject::Connection m_createdConnection;
    std::unique_ptr<SqLite> m_db;
};
