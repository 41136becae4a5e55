#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Device information and the two storage roots. Every value can be
// overridden, so tests can play any device.
class Device {
public:
    static QStringList preferredLanguages(); // e.g. {"tr-TR", "en-US"}
    static QString languageCode();           // e.g. "tr"
    static qreal screenDensity();            // dots per inch
    static QString os();
    static QString manufacturer();
    static QString runtimeVersion();
    static QString appId();

    static QString documentsFolder();
    static QString storageFolder();

    // Overrides (tests). std::nullopt restores the real value.
    static void setPreferredLanguages(std::optional<QStringList> v);
    static void setLanguageCode(std::optional<QString> v);
    static void setScreenDensity(std::optional<qreal> v);
    static void resetOverrides();
};
