#pragma once

// What the demo content is made of: the language table, the word names from
// CLDR, the emoji catalogue and the plan that cuts it into levels.

#include <functional>

#include <QHash>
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
    char32_t codePoint = 0;
    QString group;
    QString subgroup;
    QString englishName; // from emoji-test.txt, for messages only
};

// Fully-qualified single-code-point emoji (an optional U+FE0F allowed) of
// the given groups, in file order.
QList<Emoji> readEmojiTest(const QString &path, const QStringList &groups, QString *error);

// tts names of one CLDR locale, keyed by the code point sequence without
// U+FE0F. Empty when the locale has no annotation file.
QHash<QString, QString> readCldrNames(const QString &cldrCommon, const QString &locale);

// characterLabel texts of one locale (e.g. "animal" -> "hayvan").
QHash<QString, QString> readCldrLabels(const QString &cldrCommon, const QString &locale);

struct Word {
    Emoji emoji;
    QHash<QString, QString> names; // ham -> name
};

struct Level {
    int number = 0;
    QString title;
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

// Reads the sources and cuts the catalogue into levels. Words are chosen
// against every language that has names, so a partial build makes the same
// levels as the full one.
// drawable tells whether the picture font has a glyph for a code point.
Plan makePlan(const Sources &sources, const std::function<bool(char32_t)> &drawable,
              QString *error);

// Title of a level row: the theme for levels with content, else "Seviye N".
QString levelTitle(const Plan &plan, int number);

} // namespace content
