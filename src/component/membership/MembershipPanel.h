#pragma once

#include "main/network/BackendLimits.h"
#include "records/records.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class SqLite;

// What a panel sees of the membership view: the learner built on the way
// to an account. The view is the one road; panels know only this much of
// it, so they need not include the view.
class MembershipRoad {
public:
    std::optional<UserObj> user;
    QString password; // only for the back-end create; never stored
    bool doRegister = true;
    std::optional<QVariantMap> langparam; // "lastlevel" of a found account
    // The Facebook sign-in's access token: the proof the back-end checks
    // before it finds or makes a "fb" account; never stored.
    QString facebookToken;

    // The edition language found in the application id; 0 when none.
    int SelectLang() const;
    static int editionLanguage(const QString &appId);
};

// A panel of the membership view. It is made without arguments; the view
// places it, hands it the road and handles its stepRequested. Each panel
// holds its own store accessor.
class MembershipPanel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the membership view")
    Q_PROPERTY(QString uiPath READ uiPath CONSTANT)
    Q_PROPERTY(QString panelName READ panelName CONSTANT)
    // The most the back-end takes of each input.
    Q_PROPERTY(int emailMaxLength READ emailMaxLength CONSTANT)
    Q_PROPERTY(int userNameMaxLength READ userNameMaxLength CONSTANT)
    Q_PROPERTY(int passwordMaxLength READ passwordMaxLength CONSTANT)
public:
    // Where a panel asks to go: the panel to show next, or NextPage once
    // the road's user holds the learner with its main language.
    enum class Step { LoginMain, SignInManuel, CreateUserForm, SelectMainLang, NextPage };
    Q_ENUM(Step)

    explicit MembershipPanel(QObject *parent = nullptr);
    ~MembershipPanel() override;

    QString panelName() const;
    static int emailMaxLength() { return BackendLimits::email; }
    static int userNameMaxLength() { return BackendLimits::userName; }
    static int passwordMaxLength() { return BackendLimits::password; }
    // The visual half, relative to the QML module's root.
    virtual QString uiPath() const;
    // The visual of a panel class, before any panel of it is made.
    static QString uiPathOf(const QMetaObject &panel);

    // Called once by the membership view when it has placed the panel.
    void notifyCreationComplete(MembershipRoad *road);

    // The road failed at the back-end after this panel handed over: the
    // learner tries again from here.
    virtual void roadFailed() {}

    Q_INVOKABLE QString alertText(const QString &key) const;
    Q_INVOKABLE QString buttonText(const QString &key) const;

Q_SIGNALS:
    void stepRequested(MembershipPanel::Step step);

protected:
    virtual void onCreationComplete() {}
    // Null until the view has placed the panel.
    MembershipRoad *road() const { return m_road; }
    SqLite *db() const { return m_db.get(); }

private:
    std::unique_ptr<SqLite> m_db;
    MembershipRoad *m_road = nullptr;
    bool m_completed = false;
};
