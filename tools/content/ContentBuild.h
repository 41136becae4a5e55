#pragma once

#include "LevelText.h"

// Turns a plan into the content server tree under an output folder. Every
// output is a ZIP package; each records a hash of its inputs under
// <out>/.work/stamps, so a run rebuilds only packages whose inputs changed.
// Pictures and sounds are cached per word under <out>/.work as well.

#include "ContentData.h"

#include <QString>

namespace content {

struct BuildOptions {
    QString outDir;
    QString fontPath;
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
    QStringList errors;
};

BuildResult build(const Plan &plan, const BuildOptions &options);

} // namespace content
