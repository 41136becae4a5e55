#pragma once

#include "LevelText.h"

// Turns a plan into the content server tree under an output folder. Every
// output is a ZIP package; each records a hash of its inputs under
// <out>/.work/stamps, so a run rebuilds only packages whose inputs changed.
// Pictures and sounds are cached per word under <out>/.work as well.

#include "ContentData.h"

#include <QImage>
#include <QString>

namespace content {

class VectorEmoji;

struct BuildOptions {
    QString outDir;
    QString fontPath; // the bitmap emoji font, for what the vectors lack
    const VectorEmoji *vectors = nullptr;
    QString vectorIdentity;
    QString schemaSql;         // text of the database schema
    QList<Language> languages; // the languages to build
    int levelCount = 0;        // levels 1..levelCount get content
    int jobs = 0;              // 0: one per core
};

struct BuildResult {
    int rebuilt = 0;
    int upToDate = 0;
    int picturesMade = 0;
    int soundsMade = 0;
    int fromBitmapFont = 0;
    QStringList errors;
};

BuildResult build(const Plan &plan, const BuildOptions &options);

// A 16x12 rendering of a flag, to tell look-alike flags apart.
QImage thumbnail(const QByteArray &svg);

// One file per language under dir, the words of levels 1..levelCount one a
// line, and titles.txt with the level titles: what the texts use.
bool writeWordLists(const Plan &plan, const QList<Language> &languages, int levelCount,
                    const QString &dir);

} // namespace content
