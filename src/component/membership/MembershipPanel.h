#pragma once

#include <QObject>
#include <QString>

#include <memory>

class Member_Ship;
class SqLite;

// A panel of the membership view. It is made without arguments; the view
// takes it, and when its creation completes the panel finds the view as
// its parent. Each panel holds its own store accessor.
class MembershipPanel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString uiPath READ uiPath CONSTANT)
    Q_PROPERTY(QString panelName READ panelName CONSTANT)
public:
    explicit MembershipPanel(QObject *parent = nullptr);
    ~MembershipPanel() override;

    QString panelName() const;
    // The visual half, relative to the QML module's root.
    virtual QString uiPath() const;

    // Called once by the membership view when it has placed the panel.
    void notifyCreationComplete();

    Q_INVOKABLE QString alertText(const QString &key) const;
    Q_INVOKABLE QString buttonText(const QString &key) const;

protected:
    virtual void onCreationComplete() {}
    Member_Ship *view() const;
    SqLite *db() const { return m_db.get(); }

private:
    std::unique_ptr<SqLite> m_db;
    bool m_completed = false;
};
