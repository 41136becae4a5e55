#pragma once

// What the demo content is made of: the language table, the word names from
// CLDR, the emoji catalogue and the plan that cuts it into levels.

#include <functional>

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace content {

struct Language {
    int id = 0;
    QString show;     // Turkish name
    QString eng;      // English name
    QString ham;      // folder code: [a-z0-9_] only
    QString sortlang; // short code of the word key
    int levelcount = 0;
    QString cldr;        // CLDR locale of the word names
    QString voice;       // espeak-ng voice
    bool toKana = false; // kanji are turned into kana before speaking
};

// Every language the content can be made for, in id order.
QList<Language> allLanguages();

// The languages of a --small build.
QStringList smallLanguageHams();

struct Emoji {
    QString text; // fully-qualified sequence as drawn
    QString key;  // the sequence without U+FE0F, as CLDR names it
    QString group;
    QString subgroup;
    QString englishName; // from emoji-test.txt, for messages only
    QString region;      // a country flag's two-letter region code, else empty
};

// Fully-qualified emoji of the given groups without skin tones, in file order.
QList<Emoji> readEmojiTest(const QString &path, const QStringList &groups, QString *error);

// tts names of one CLDR locale, keyed by the code point sequence without
// U+FE0F. Empty when the locale has no annotation file.
QHash<QString, QString> readCldrNames(const QString &cldrCommon, const QString &locale);

// Region names of one CLDR locale ("TR" -> "Türkiye"), without alternatives.
QHash<QString, QString> readCldrRegions(const QString &cldrCommon, const QString &locale);

// Population of each region from CLDR's supplemental data.
QHash<QString, qint64> readCldrPopulations(const QString &cldrCommon);

struct Word {
    Emoji emoji;
    QHash<QString, QString> names; // ham -> name
};

struct Level {
    int number = 0;
    QString title;     // Turkish
    QString titleEn;   // English
    QList<Word> words; // exactly 40
};

constexpr int kWordsPerLevel = 40;
constexpr int kLevelRows = 180;

struct Plan {
    QList<Language> languages; // those with CLDR names, in id order
    QStringList leftOut;       // English names of languages without CLDR names
    QList<Level> levels;       // full levels only, numbered from 1
};

struct Sources {
    QString cldrCommon;
    QString emojiTest;
};

// What the plan may ask of the pictures: whether an emoji can be drawn at
// all, and a small rendering to tell look-alike flags apart.
struct PictureProbe {
    std::function<bool(const Emoji &)> drawable;
    std::function<QImage(const Emoji &)> thumbnail;
};

// Reads the sources and cuts the catalogue into levels, theme by theme.
// Words are chosen against every language that has names, so a partial
// build makes the same levels as the full one.
Plan makePlan(const Sources &sources, const PictureProbe &pictures, QString *error);

// Title of a level row: the theme for the first `built` levels, which have
// content, else "Seviye N".
QString levelTitle(const Plan &plan, int number, int built);

} // namespace content
