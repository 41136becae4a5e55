#pragma once

#include "platform/Controls.h"
#include "platform/View.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

class QDir;

class SqLite;

// The first view: runs the start-up each time it is created and pushes the
// first real screen. A database file it cannot read (empty, not a database,
// tables missing) is set aside and fetched again like a missing one; a
// start-up that cannot go on (no connection, no usable package, a folder
// that cannot be made) shows why and offers to try again.
class Start : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("pushed by the navigator")
    Q_PROPERTY(ProgressBar *range READ range CONSTANT)
    Q_PROPERTY(bool downloading READ downloading NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY stateChanged)
    Q_PROPERTY(QString retryText READ retryText NOTIFY stateChanged)
public:
    explicit Start(QObject *parent = nullptr);
    ~Start() override;

    ProgressBar *range() { return &m_range; }
    bool downloading() const { return m_downloading; }
    bool failed() const { return m_failed; }
    QString statusText() const;
    QString retryText() const;

    Q_INVOKABLE void btnRetry_clickHandler();

    static inline const QString databasePackage = QStringLiteral("mobile/tolvinar.zip");

    // The visuals the first screen a start-up on the device's files would
    // push shows at once, read through db; empty when the reads fail.
    static QStringList firstScreenUis(SqLite &db);

Q_SIGNALS:
    void stateChanged();

protected:
    void onCreationComplete() override;

private:
    // Why the start-up stopped, so the message names the right cause.
    enum class Cause { Connection, Unreadable, Storage };

    void begin();
    bool prepareFolders();
    void clearDatabaseFolder();
    void fetchDatabase();
    void chooseFirstScreen();
    void setAsideDatabase();
    void setState(bool downloading, bool failed, Cause cause = Cause::Connection);
    // Which first screen the learner, the active level and the number of
    // sound folders lead to.
    enum class FirstScreen { LevelHome, LevelList, Membership };
    static FirstScreen firstScreenFor(bool user, bool level, qsizetype soundFolders);
    static qsizetype soundFolderCount(const QDir &content);

    ProgressBar m_range;
    bool m_downloading = false;
    bool m_failed = false;
    Cause m_cause = Cause::Connection;
    QString m_storageProblem; // the folder that cannot be made, and why
    bool m_fresh = false;     // the file was just fetched
    QString m_pushed;
    std::unique_ptr<SqLite> m_db;
};
