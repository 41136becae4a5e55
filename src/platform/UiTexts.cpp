/*
 * Passes QML's text lookups on to Texts, with each key converted to Latin-1.
 */
#include "platform/UiTexts.h"

#include "platform/Texts.h"

QString UiTexts::alert(const QString &key) const
{
    return Texts::alert(key.toLatin1().constData());
}

QString UiTexts::button(const QString &key) const
{
    return Texts::button(key.toLatin1().constData());
}
