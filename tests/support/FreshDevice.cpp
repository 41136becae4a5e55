/*
 * Redirects the process's home to a temporary folder while the object lives, then puts the old
 * HOME back and clears the Device overrides.
 */
#include "FreshDevice.h"

#include "main/database/SqLite.h"
#include "platform/Device.h"

#include <QDir>

FreshDevice::FreshDevice() : m_oldHome(qgetenv("HOME"))
{
    qputenv("HOME", m_dir.path().toLocal8Bit());
    // These take precedence over HOME where they are set, and would lead the paths out of the
    // temporary folder.
    for (const char *name :
         {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR", "XDG_CACHE_HOME"})
        qunsetenv(name);
}

FreshDevice::~FreshDevice()
{
    qputenv("HOME", m_oldHome);
    Device::resetOverrides();
}

QString FreshDevice::documents() const
{
    return Device::documentsFolder();
}
QString FreshDevice::storage() const
{
    return Device::storageFolder();
}
QString FreshDevice::databaseFolder() const
{
    return SqLite::databaseFolder();
}

QString testOutputFolder()
{
    QString dir = qEnvironmentVariable("TOLVINAR_TEST_OUTPUT");
    if (dir.isEmpty())
        dir = QStringLiteral(TOLVINAR_BINARY_DIR "/test-output");
    QDir().mkpath(dir);
    return dir;
}
