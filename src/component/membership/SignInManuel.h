/*
 * Holds the typed e-mail and password, sends them to the back-end on a sign-in tap, and turns the
 * one record that comes back into a local user before asking for the next page.
 */
#pragma once

#include "MembershipPanel.h"

#include <QList>
#include <QMetaObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class BackendClient;

// Sign-in with an e-mail account's e-mail and password.
class SignInManuel : public MembershipPanel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the membership view")
    Q_PROPERTY(QString txtEmail READ email WRITE setEmail NOTIFY inputChanged)
    Q_PROPERTY(QString txtPassword READ passwordText WRITE setPassword NOTIFY inputChanged)
public:
    explicit SignInManuel(QObject *parent = nullptr);
    ~SignInManuel() override;

    QString email() const { return m_email; }
    // Clipped to the back-end's length limit first; a clipped text equal to the stored one emits
    // nothing.
    void setEmail(const QString &t);
    QString passwordText() const { return m_password; }
    void setPassword(const QString &t);

    // Null until the first sign-in tap.
    BackendClient *client() const { return m_backend; }

    Q_INVOKABLE void btnSignIn_clickHandler();
    Q_INVOKABLE void btnCreateNewUser_clickHandler();

Q_SIGNALS:
    void inputChanged();

private:
    // Any count but one shows the login error; the next page needs a local row id other than 0.
    void onSignedIn(const QList<QVariantMap> &records);

    QString m_email;
    QString m_password;
    BackendClient *m_backend = nullptr;
    // A success drops m_failure, and a failed "signIn" drops both.
    QMetaObject::Connection m_answer;
    QMetaObject::Connection m_failure;
};
