/*
 * Answers questions about the machine and its folders from Qt, except that the languages, language
 * code and density each give way to a process-wide override while one is set.
 */
#include "Device.h"

#include "Settings.h"

#include <QDir>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QStandardPaths>
#include <QSysInfo>

namespace {
std::optional<QStringList> g_languages;
std::optional<QString> g_languageCode;
std::optional<qreal> g_density;
} // namespace

QStringList Device::preferredLanguages()
{
    // An override with an empty list still counts as set.
    if (g_languages)
        return *g_languages;
    return QLocale::system().uiLanguages();
}

QString Device::languageCode()
{
    if (g_languageCode)
        return *g_languageCode;
    const QString name = QLocale::system().name(); // "tr_TR"
    // The part before the first underscore: "tr_TR" gives "tr", and a name without one, such as
    // "C", comes back whole.
    return name.section(u'_', 0, 0);
}

qreal Device::screenDensity()
{
    if (g_density)
        return *g_density;
    // Null without a GUI application; then, as when there is no primary screen, the fixed density
    // below is the answer.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (QScreen *screen = app->primaryScreen())
            return screen->physicalDotsPerInch();
    }
    return 160.0;
}

QString Device::os()
{
    return QSysInfo::prettyProductName();
}
QString Device::manufacturer()
{
    return QSysInfo::productType();
}
QString Device::runtimeVersion()
{
    return QString::fromLatin1(qVersion());
}
QString Device::appId()
{
    return Settings::appId();
}

QString Device::documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString Device::storageFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// Passing nullopt drops the override, so the next read asks the system again.
void Device::setPreferredLanguages(std::optional<QStringList> v)
{
    g_languages = std::move(v);
}
void Device::setLanguageCode(std::optional<QString> v)
{
    g_languageCode = std::move(v);
}
void Device::setScreenDensity(std::optional<qreal> v)
{
    g_density = v;
}

void Device::resetOverrides()
{
    g_languages.reset();
    g_languageCode.reset();
    g_density.reset();
}
