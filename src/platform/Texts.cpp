/*
 * Keeps one translator for the current locale and looks texts up through Qt's translation call,
 * with the bundle as context and the key as source text. Placeholders are filled in afterwards.
 */
#include "Texts.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>

namespace {
std::unique_ptr<QTranslator> g_translator;
QString g_locale;
} // namespace

namespace Texts {

bool setLocale(const QString &locale)
{
    if (g_translator)
        QCoreApplication::removeTranslator(g_translator.get());
    g_translator = std::make_unique<QTranslator>();
    // Recorded even when loading fails; a key that no installed translator knows then comes back
    // as its own text.
    g_locale = locale;
    const bool loaded = g_translator->load(QStringLiteral(":/i18n/tolvinar_%1.qm").arg(locale));
    if (loaded)
        QCoreApplication::installTranslator(g_translator.get());
    return loaded;
}

QString locale()
{
    return g_locale;
}

QString localeFor(const QStringList &preferredLanguages)
{
    if (!preferredLanguages.isEmpty() &&
        preferredLanguages.first().toUpper().contains(QStringLiteral("TR")))
        return QStringLiteral("tr_TR");
    return QStringLiteral("en_US");
}

QString get(const char *bundle, const char *key, const QStringList &args)
{
    return fill(QCoreApplication::translate(bundle, key), args);
}

QString alert(const char *key, const QStringList &args)
{
    return get("alerts", key, args);
}
QString button(const char *key, const QStringList &args)
{
    return get("buttons", key, args);
}

QString fill(QString text, const QStringList &args)
{
    // The index is the placeholder's number: with args "A" and "B", "{1} {0}" becomes "B A".
    // Placeholders without an argument stay as they are.
    for (int i = 0; i < args.size(); ++i)
        text.replace(u'{' + QString::number(i) + u'}', args.at(i));
    return text;
}

} // namespace Texts
