/*
 * Looks up settings by name, first in the environment and then in a table of build-time values.
 * The named getters go through value(); some then tidy a URL's end or check a number's range.
 * Nothing is cached, so a changed environment variable shows at the next call.
 */
#include "Settings.h"

#include "BuildSettings.h"

#include <QByteArray>
#include <QHash>

#include <limits>

namespace {
struct Entry {
    const char *name;
    const char *fallback;
};

// Each name serves both as the environment variable and as the key value() searches for, so it
// must match the string in its getter exactly.
const Entry kEntries[] = {
    {"TOLVINAR_APP_ID", BuildSettings::appId},
    {"TOLVINAR_CONTENT_URL", BuildSettings::contentUrl},
    {"TOLVINAR_PROBE_URL", BuildSettings::probeUrl},
    {"TOLVINAR_PROBE_EXPECT", BuildSettings::probeExpect},
    {"TOLVINAR_BACKEND_URL", BuildSettings::backendUrl},
    {"TOLVINAR_BACKEND_APP_ID", BuildSettings::backendAppId},
    {"TOLVINAR_BACKEND_CLIENT_KEY", BuildSettings::backendClientKey},
    {"TOLVINAR_CHAT_HOST", BuildSettings::chatHost},
    {"TOLVINAR_CHAT_PORT", BuildSettings::chatPort},
    {"TOLVINAR_FACEBOOK_APP_ID", BuildSettings::facebookAppId},
    {"TOLVINAR_FACEBOOK_AUTHORIZE_URL", BuildSettings::facebookAuthorizeUrl},
    {"TOLVINAR_FACEBOOK_TOKEN_URL", BuildSettings::facebookTokenUrl},
    {"TOLVINAR_FACEBOOK_GRAPH_URL", BuildSettings::facebookGraphUrl},
    {"TOLVINAR_PACKAGE_MAX_BYTES", BuildSettings::packageMaxBytes},
    {"TOLVINAR_UNPACKED_MAX_BYTES", BuildSettings::unpackedMaxBytes},
    {"TOLVINAR_DOWNLOAD_DEADLINE_MS", BuildSettings::downloadDeadlineMs},
};
} // namespace

namespace Settings {

// A variable that is set but empty still counts as an override and gives an empty string, not the
// build-time value. A name in neither place gives a null string.
QString value(const char *name)
{
    // Read the environment on every call: tests change it between cases.
    if (qEnvironmentVariableIsSet(name))
        return qEnvironmentVariable(name);
    for (const Entry &e : kEntries) {
        if (qstrcmp(e.name, name) == 0)
            return QString::fromUtf8(e.fallback);
    }
    return {};
}

QString appId()
{
    return value("TOLVINAR_APP_ID");
}

QString contentUrl()
{
    QString url = value("TOLVINAR_CONTENT_URL");
    // Adds a slash only when none is there, so a relative path can be appended directly.
    if (!url.endsWith(u'/'))
        url += u'/';
    return url;
}

QString probeUrl()
{
    return value("TOLVINAR_PROBE_URL");
}
QString probeExpect()
{
    return value("TOLVINAR_PROBE_EXPECT");
}
QString backendUrl()
{
    return value("TOLVINAR_BACKEND_URL");
}
QString backendAppId()
{
    return value("TOLVINAR_BACKEND_APP_ID");
}
QString backendClientKey()
{
    return value("TOLVINAR_BACKEND_CLIENT_KEY");
}
QString chatHost()
{
    return value("TOLVINAR_CHAT_HOST");
}

int chatPort()
{
    bool ok = false;
    const int port = value("TOLVINAR_CHAT_PORT").toInt(&ok);
    // Text that is not a number, or a port outside 1 to 65535, gives 80 and not the build-time
    // port: "70000" parses but ends as 80.
    return ok && port > 0 && port < 65536 ? port : 80;
}

QString facebookAppId()
{
    return value("TOLVINAR_FACEBOOK_APP_ID");
}
QString facebookAuthorizeUrl()
{
    return value("TOLVINAR_FACEBOOK_AUTHORIZE_URL");
}
QString facebookTokenUrl()
{
    return value("TOLVINAR_FACEBOOK_TOKEN_URL");
}
QString facebookGraphUrl()
{
    QString url = value("TOLVINAR_FACEBOOK_GRAPH_URL");
    // Strips every trailing slash, not just one: "graph/v1//" becomes "graph/v1".
    while (url.endsWith(u'/'))
        url.chop(1);
    return url;
}

namespace {
// A positive number, or the build-time value when the override is not one.
qint64 positive(const char *name, const char *fallback)
{
    bool ok = false;
    const qint64 v = value(name).toLongLong(&ok);
    // Zero, negative, overflowing or non-numeric text all take the fallback, which is parsed
    // without a check and gives 0 if it is not a number.
    return ok && v > 0 ? v : QByteArray(fallback).toLongLong();
}
} // namespace

qint64 packageMaxBytes()
{
    return positive("TOLVINAR_PACKAGE_MAX_BYTES", BuildSettings::packageMaxBytes);
}
qint64 unpackedMaxBytes()
{
    return positive("TOLVINAR_UNPACKED_MAX_BYTES", BuildSettings::unpackedMaxBytes);
}
int downloadDeadlineMs()
{
    // Capped before narrowing, since a 64-bit value may not fit an int: 3000000000 becomes
    // 2147483647 instead of wrapping.
    return int(
        qMin<qint64>(positive("TOLVINAR_DOWNLOAD_DEADLINE_MS", BuildSettings::downloadDeadlineMs),
                     std::numeric_limits<int>::max()));
}

} // namespace Settings
