#pragma once

// Vector pictures for emoji from Iconify JSON icon sets (an npm package
// each): Noto's emoji, and a flag set for the country flags that Noto's
// Iconify set lacks.

#include "ContentData.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QString>

namespace content {

class IconSet {
public:
    // dir holds the package's icons.json (and chars.json, where it has one).
    bool load(const QString &dir, QString *error);
    // A whole SVG document for the icon of that name (aliases followed), or
    // empty when the set has none.
    QByteArray svg(const QString &name) const;
    // The icon name of an emoji sequence, from chars.json; empty if none.
    QString nameOfSequence(const QString &sequence) const;
    bool has(const QString &name) const;
    QString identity() const { return identity_; }

private:
    QJsonObject icons_;
    QJsonObject aliases_;
    QHash<QString, QString> chars_; // "1f9d1-200d-2695" -> name
    int width_ = 16, height_ = 16;
    QString identity_;
};

class VectorEmoji {
public:
    // packages: the folder holding @iconify-json/noto and @iconify-json/flag.
    bool load(const QString &packages, QString *error);
    // The SVG of an emoji, or empty when neither set draws it.
    QByteArray svgFor(const Emoji &emoji) const;
    // Whether svgFor would give a picture, without making it.
    bool has(const Emoji &emoji) const;
    // What the pictures are drawn from, for the build stamps.
    QString identity() const { return noto_.identity() + u'|' + flags_.identity(); }

private:
    QString nameOf(const Emoji &emoji, const IconSet **set) const;
    IconSet noto_;
    IconSet flags_;
};

} // namespace content
