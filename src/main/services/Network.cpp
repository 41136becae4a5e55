#include "Network.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

QNetworkAccessManager *sharedNetwork()
{
    static QNetworkAccessManager *manager = [] {
        auto *m = new QNetworkAccessManager(QCoreApplication::instance());
        m->setTransferTimeout(kTransferTimeoutMs);
        return m;
    }();
    return manager;
}
