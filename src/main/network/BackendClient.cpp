#include "BackendClient.h"

BackendClient::BackendClient(QObject *parent) : QObject(parent) {}
BackendClient::~BackendClient() = default;

void BackendClient::sendLastLevel(const QString &objectId, int lastlevel)
{
    Q_UNUSED(objectId);
    Q_UNUSED(lastlevel);
}
