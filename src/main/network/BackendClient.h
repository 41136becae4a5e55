#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

class QNetworkAccessManager;

// Client of the hosted back-end. Answers arrive as signals; failures are
// signals too. Fire-and-forget callers use the static helpers, which keep
// a client alive until its answer has come.
class BackendClient : public QObject {
    Q_OBJECT
public:
    explicit BackendClient(QObject *parent = nullptr);
    ~BackendClient() override;

    // Stores lastlevel on the learner's "user" object; not awaited.
    static void sendLastLevel(const QString &objectId, int lastlevel);

Q_SIGNALS:
    void failed(const QString &operation, const QString &message);
};
