#pragma once

#include "platform/Controls.h"
#include "platform/View.h"

#include <QtQml/qqmlregistration.h>

#include <memory>

class SqLite;

// The first view: runs the start-up each time it is created and pushes the
// first real screen.
class Start : public View {
    Q_OBJECT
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

    // What the start-up pushed, by view name (empty while none).
    QString pushedView() const { return m_pushed; }

    Q_INVOKABLE void btnRetry_clickHandler();

    static inline const QString databasePackage = QStringLiteral("mobile/tolvinar.zip");

Q_SIGNALS:
    void stateChanged();

protected:
    void onCreationComplete() override;

private:
    void fetchDatabase();
    void chooseFirstScreen();
    void setState(bool downloading, bool failed);

    ProgressBar m_range;
    bool m_downloading = false;
    bool m_failed = false;
    QString m_pushed;
    std::unique_ptr<SqLite> m_db;
};
