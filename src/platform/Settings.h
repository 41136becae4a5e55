#pragma once

#include <QString>

// Build-time settings with a run-time override by an environment variable of
// the same name, so local servers and tests can be pointed at without rebuilding.
namespace Settings {
QString value(const char *name); // e.g. "TOLVINAR_CONTENT_URL"

QString appId();
QString contentUrl(); // always ends with "/"
QString probeUrl();
QString probeExpect();
QString backendUrl();
QString backendAppId();
QString backendClientKey();
QString chatHost();
int chatPort();
QString facebookAppId();
QString facebookAuthorizeUrl();
QString facebookTokenUrl();
QString facebookGraphUrl(); // without a trailing "/"

// Bounds of a content package: its body, everything it unpacks to, and the
// time its whole transfer may take.
qint64 packageMaxBytes();
qint64 unpackedMaxBytes();
int downloadDeadlineMs();
} // namespace Settings
