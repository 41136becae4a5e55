/*
 * Finds the picture of an emoji in two steps: the emoji gives an icon name, and the name gives an
 * SVG document. An emoji with a region code gets its name from that code and is looked up in the
 * flag set; the others go through the character map of the Noto set. Loading reads the JSON into
 * memory, and the lookups afterwards change nothing.
 */
#include "VectorEmoji.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace content {

namespace {

// Callers take an empty object as failure. A file that parses but holds an array at the top counts
// as failure too.
QJsonObject readJson(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1 (scripts/setup installs it)").arg(path);
        return {};
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &parseError);
    if (!doc.isObject()) {
        *error = QStringLiteral("%1: %2").arg(path, parseError.errorString());
        return {};
    }
    return doc.object();
}

} // namespace

bool IconSet::load(const QString &dir, QString *error)
{
    const QJsonObject set = readJson(dir + QStringLiteral("/icons.json"), error);
    if (set.isEmpty())
        return false;
    icons_ = set.value(QLatin1String("icons")).toObject();
    aliases_ = set.value(QLatin1String("aliases")).toObject();
    // Size for icons that give none of their own; 16 is the default of the Iconify format.
    width_ = set.value(QLatin1String("width")).toInt(16);
    height_ = set.value(QLatin1String("height")).toInt(16);
    if (icons_.isEmpty()) {
        *error = QStringLiteral("%1/icons.json holds no icons").arg(dir);
        return false;
    }
    QFile chars(dir + QStringLiteral("/chars.json"));
    // A set without this file still loads; nameOfSequence then finds nothing, and its icons are
    // reached by name only.
    if (chars.exists()) {
        const QJsonObject map = readJson(chars.fileName(), error);
        for (auto it = map.begin(); it != map.end(); ++it)
            chars_.insert(it.key(), it.value().toString());
    }
    // The package's own version names what the pictures are drawn from.
    QFile package(dir + QStringLiteral("/package.json"));
    QString version;
    // A missing package.json is no failure: the version just stays empty in the identity.
    if (package.open(QIODevice::ReadOnly))
        version = QJsonDocument::fromJson(package.readAll())
                      .object()
                      .value(QLatin1String("version"))
                      .toString();
    // Joins prefix, version and modification time, so a change in one of them changes the
    // identity.
    identity_ = set.value(QLatin1String("prefix")).toString() + u'@' + version + u'@' +
                QString::number(set.value(QLatin1String("lastModified")).toInteger());
    return true;
}

namespace {

// Aliases point at a parent icon, possibly through further aliases.
QString resolve(const QJsonObject &icons, const QJsonObject &aliases, const QString &name)
{
    QString at = name;
    // The limit of eight steps ends circular aliases: with a pointing to b and b to a, the loop
    // runs out and the last test gives an empty name.
    for (int depth = 0; depth < 8 && !icons.contains(at); ++depth) {
        const QJsonObject alias = aliases.value(at).toObject();
        if (alias.isEmpty())
            return {};
        at = alias.value(QLatin1String("parent")).toString();
    }
    return icons.contains(at) ? at : QString();
}

} // namespace

bool IconSet::has(const QString &name) const
{
    return !name.isEmpty() && !resolve(icons_, aliases_, name).isEmpty();
}

QByteArray IconSet::svg(const QString &name) const
{
    const QString at = resolve(icons_, aliases_, name);
    if (at.isEmpty())
        return {};
    // Body, offset and size come from the icon at the end of the alias chain, not from the alias.
    const QJsonObject icon = icons_.value(at).toObject();
    const QString body = icon.value(QLatin1String("body")).toString();
    if (body.isEmpty())
        return {};
    const int left = icon.value(QLatin1String("left")).toInt(0);
    const int top = icon.value(QLatin1String("top")).toInt(0);
    const int width = icon.value(QLatin1String("width")).toInt(width_);
    const int height = icon.value(QLatin1String("height")).toInt(height_);
    // The body goes in last, because each arg call replaces the lowest marker left in the string,
    // and a percent sign with a digit in the body would be taken for one. An icon of 128 by 128
    // without an offset gets viewBox "0 0 128 128".
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" "
                          "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                          "width=\"%3\" height=\"%4\" viewBox=\"%1 %2 %3 %4\">%5</svg>")
        .arg(left)
        .arg(top)
        .arg(width)
        .arg(height)
        .arg(body)
        .toUtf8();
}

QString IconSet::nameOfSequence(const QString &sequence) const
{
    QStringList hex;
    // toUcs4 joins surrogate pairs, so each code point gives one lowercase hex number without
    // padding: U+0023 U+FE0F U+20E3 becomes "23-20e3".
    for (char32_t c : sequence.toUcs4())
        if (c != 0xFE0F)
            hex.append(QString::number(uint(c), 16));
    return chars_.value(hex.join(u'-'));
}

bool VectorEmoji::load(const QString &packages, QString *error)
{
    // Both sets are required. The second is not read when the first fails, so the message is about
    // the first failure.
    return noto_.load(packages + QStringLiteral("/@iconify-json/noto"), error) &&
           flags_.load(packages + QStringLiteral("/@iconify-json/flag"), error);
}

// Sets *set on both paths, even when the name comes back empty; has relies on this when it uses
// the pointer unchecked. Region "TR" gives "tr-4x3" in the flag set, whether or not such an icon
// exists.
QString VectorEmoji::nameOf(const Emoji &emoji, const IconSet **set) const
{
    if (!emoji.region.isEmpty()) {
        *set = &flags_;
        return emoji.region.toLower() + QStringLiteral("-4x3");
    }
    *set = &noto_;
    return noto_.nameOfSequence(emoji.key);
}

QByteArray VectorEmoji::svgFor(const Emoji &emoji) const
{
    const IconSet *set = nullptr;
    const QString name = nameOf(emoji, &set);
    return name.isEmpty() ? QByteArray() : set->svg(name);
}

bool VectorEmoji::has(const Emoji &emoji) const
{
    const IconSet *set = nullptr;
    const QString name = nameOf(emoji, &set);
    // An empty name is no special case here, since IconSet::has answers false for it.
    return set->has(name);
}

} // namespace content
