#pragma once

// Spoken words as MP3 files. Speech synthesis and MP3 encoding run in the
// builder's own worker processes (the speech library keeps one voice per
// process), each taking a share of the words.

#include <QList>
#include <QString>
#include <QStringList>

namespace content {

struct SpeechJob {
    QString voice;
    QString text;
    bool toKana = false; // kanji turned into kana first: the voice reads only kana
    QString target;      // MP3 file to write
};

// Writes a file whole under a temporary name and renames it into place, so a
// killed build never leaves half a file under the real name.
bool writeFileAtomically(const QString &path, const QByteArray &data);

// What makes a sound: library versions and encoder settings, for the stamps.
QString speechRecipe();

// Speaks every job in `workers` processes of this program; a job's target
// exists afterwards exactly when it was made. Returns the failures.
QStringList speakAll(const QList<SpeechJob> &jobs, int workers);

// The worker's side: `--speak-jobs FILE`, one job a line (voice, target and
// text, tab-separated). Returns the exit code.
int speakWorker(const QString &jobFile);

} // namespace content
