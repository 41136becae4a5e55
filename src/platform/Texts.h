#pragma once

#include <QString>
#include <QStringList>

// Localised texts: the bundles "alerts" and "buttons" in the locales
// "tr_TR" and "en_US", looked up by key, with {0}, {1} placeholders.
namespace Texts {
// Installs the translations of a locale; gives whether they were found.
bool setLocale(const QString &locale);
QString locale();

// The locale rule: "tr_TR" when the first preferred language, upper-cased,
// contains "TR"; otherwise "en_US".
QString localeFor(const QStringList &preferredLanguages);

QString get(const char *bundle, const char *key, const QStringList &args = {});
QString alert(const char *key, const QStringList &args = {});
QString button(const char *key, const QStringList &args = {});

QString fill(QString text, const QStringList &args);
} // namespace Texts
