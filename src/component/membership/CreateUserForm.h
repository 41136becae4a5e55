#pragma once

#include "MembershipPanel.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

// A new e-mail account: e-mail, user name and password, checked in that
// order. The back-end is asked only after the main language is chosen.
class CreateUserForm : public MembershipPanel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the membership view")
    Q_PROPERTY(QString txtEmail READ email WRITE setEmail NOTIFY inputChanged)
    Q_PROPERTY(QString txtUserName READ userName WRITE setUserName NOTIFY inputChanged)
    Q_PROPERTY(QString txtPassword READ passwordText WRITE setPassword NOTIFY inputChanged)
    Q_PROPERTY(QString emailPrompt READ emailPrompt NOTIFY promptsChanged)
    Q_PROPERTY(QString userNamePrompt READ userNamePrompt NOTIFY promptsChanged)
    Q_PROPERTY(QString passwordPrompt READ passwordPrompt NOTIFY promptsChanged)
    Q_PROPERTY(QString promptError READ promptError NOTIFY promptsChanged)
public:
    explicit CreateUserForm(QObject *parent = nullptr);
    ~CreateUserForm() override;

    static inline const QString emailError = QStringLiteral("Please Enter Valid Email");
    static inline const QString userNameError = QStringLiteral("Please Enter Valid User Name");
    static inline const QString passwordError = QStringLiteral("Please Enter Password");

    QString email() const { return m_email; }
    void setEmail(const QString &t);
    QString userName() const { return m_userName; }
    void setUserName(const QString &t);
    QString passwordText() const { return m_password; }
    void setPassword(const QString &t);

    QString emailPrompt() const { return m_emailPrompt; }
    QString userNamePrompt() const { return m_userNamePrompt; }
    QString passwordPrompt() const { return m_passwordPrompt; }
    // Which input the latest check refused: "email", "userName",
    // "password" or "" (the look marks that input).
    QString promptError() const { return m_promptError; }

    Q_INVOKABLE void btnCreateNewUser_clickHandler();
    Q_INVOKABLE void btnCancel_clickHandler();

Q_SIGNALS:
    void inputChanged();
    void promptsChanged();

private:
    void refuse(QString &prompt, const QString &text, const QString &input);
    // An edit of the refused input takes its mark away.
    void edited(const QString &input);

    QString m_email, m_userName, m_password;
    QString m_emailPrompt, m_userNamePrompt, m_passwordPrompt;
    QString m_promptError;
    bool m_created = false;
};
