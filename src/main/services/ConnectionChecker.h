#pragma once

#include <QObject>

// Reachability probe: GET of the probe address; success when the reply is
// not empty and begins with the expected text.
class ConnectionChecker : public QObject {
    Q_OBJECT
public:
    explicit ConnectionChecker(QObject *parent = nullptr);
    void check();

Q_SIGNALS:
    void success();
    void error();
};
