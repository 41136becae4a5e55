/*
 * Turns words into MP3 files with one program in two roles. The parent converts kanji in a single
 * kakasi run, sorts the jobs by voice, cuts them into job files and starts itself once for each
 * file. Each child synthesises its words one after another into a shared sample buffer, encodes
 * them and writes the targets. The parent then waits for the children and looks for every target
 * on disk, so the two sides meet only through job files, exit codes, error output and the finished
 * sounds.
 */
#include "Speech.h"

#include <espeak-ng/speak_lib.h>
#include <lame/lame.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

namespace content {

namespace {

constexpr int kBitrate = 48; // kbit/s, mono

// Points at a local vector of speakWorker, because the espeak-ng callback is a plain function. It
// must be set before the first synthesis and is valid only while speakWorker runs.
std::vector<short> *g_samples = nullptr;

// espeak-ng hands over a word in several chunks, so each call appends; speakWorker empties the
// buffer between words. A null wav marks the end of the synthesis and carries no samples.
int collect(short *wav, int count, espeak_EVENT *)
{
    if (wav && count > 0)
        g_samples->insert(g_samples->end(), wav, wav + count);
    // Zero tells espeak-ng to go on; 1 would abort the synthesis.
    return 0;
}

// Gives an empty array on any failure, which speakWorker counts as a word without sound. The
// unique_ptr closes the encoder on each way out.
QByteArray encodeMp3(const std::vector<short> &pcm, int rate)
{
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags *)> lame(lame_init(), lame_close);
    if (!lame)
        return {};
    // The same rate on both sides keeps LAME from resampling.
    lame_set_in_samplerate(lame.get(), rate);
    lame_set_out_samplerate(lame.get(), rate);
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_brate(lame.get(), kBitrate);
    // speechRecipe spells this value out as "q7", so the two must change together or the recipe
    // would name the wrong setting.
    lame_set_quality(lame.get(), 7);
    // The tag frame would have to be filled in after encoding, and the bytes here are used just as
    // they come out.
    lame_set_bWriteVbrTag(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0)
        return {};
    const int samples = int(pcm.size());
    // LAME's worst-case size for one call: 22050 samples reserve 34762 bytes. The real length is
    // known only after the flush, when the array is cut to it.
    QByteArray out(int(1.25 * samples + 7200), Qt::Uninitialized);
    const int n =
        lame_encode_buffer(lame.get(), pcm.data(), pcm.data(), samples,
                           reinterpret_cast<unsigned char *>(out.data()), int(out.size()));
    if (n < 0)
        return {};
    // LAME holds back samples until a frame is full; the flush writes the rest behind the first n
    // bytes. Without it the end of the word would be lost.
    const int tail = lame_encode_flush(
        lame.get(), reinterpret_cast<unsigned char *>(out.data()) + n, int(out.size()) - n);
    if (tail < 0)
        return {};
    out.truncate(n + tail);
    return out;
}

// kakasi turns a whole list at once, one line each.
bool toKana(QStringList *texts, QString *error)
{
    QProcess p;
    p.start(QStringLiteral("kakasi"),
            {QStringLiteral("-JH"), QStringLiteral("-i"), QStringLiteral("utf8"),
             QStringLiteral("-o"), QStringLiteral("utf8")});
    if (!p.waitForStarted(30000)) {
        *error = QStringLiteral("kakasi did not start (Debian package kakasi)");
        return false;
    }
    // Each text must be a single line, since the answer is matched to the input by line number.
    p.write(texts->join(u'\n').toUtf8() + '\n');
    // The end of input lets kakasi finish; with the channel left open the wait below would run
    // into its limit.
    p.closeWriteChannel();
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        *error =
            QStringLiteral("kakasi failed: %1").arg(QString::fromUtf8(p.readAllStandardError()));
        return false;
    }
    // The output ends in a line feed, so "a\nb\n" splits into "a", "b" and an empty piece, which
    // is dropped. Only one is removed, so an empty last text keeps its line.
    QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // One line too many or too few would shift the rest and give words the sound of their
    // neighbours. The caller's list is replaced only after this check.
    if (lines.size() != texts->size()) {
        *error = QStringLiteral("kakasi gave %1 lines for %2").arg(lines.size()).arg(texts->size());
        return false;
    }
    *texts = lines;
    return true;
}

} // namespace

QString speechRecipe()
{
    const char *path = nullptr;
    const char *espeak = espeak_Info(&path);
    return QStringLiteral("speech 2: espeak-ng %1, lame %2 mono %3 kbit/s q7")
        .arg(QString::fromLatin1(espeak), QString::fromLatin1(get_lame_version()))
        .arg(kBitrate);
}

QStringList speakAll(const QList<SpeechJob> &jobs, int workers)
{
    QStringList errors;
    if (jobs.isEmpty())
        return errors;
    // A copy, because the texts are rewritten and the order changes below.
    QList<SpeechJob> todo = jobs;
    // Kana for every word of the languages that need it, in one pass.
    QList<int> kanaAt;
    QStringList kanaTexts;
    for (int i = 0; i < todo.size(); ++i)
        if (todo[i].toKana) {
            kanaAt.append(i);
            kanaTexts.append(todo[i].text);
        }
    if (!kanaTexts.isEmpty()) {
        QString error;
        if (!toKana(&kanaTexts, &error))
            return {error};
        // kanaAt holds positions in the unsorted list, so the kana must go back before the sort.
        for (int k = 0; k < kanaAt.size(); ++k)
            todo[kanaAt[k]].text = kanaTexts[k];
    }
    // A worker changes its voice rarely when the jobs come sorted by voice.
    std::stable_sort(todo.begin(), todo.end(),
                     [](const SpeechJob &a, const SpeechJob &b) { return a.voice < b.voice; });

    QTemporaryDir dir;
    if (!dir.isValid())
        return {QStringLiteral("no temporary folder for the speech jobs")};
    // At least one worker and never more than there are jobs, so no worker gets an empty share.
    workers = std::max(1, std::min<int>(workers, int(todo.size())));
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int w = 0; w < workers; ++w) {
        // Whole-number shares that meet without gaps: 10 jobs for 3 workers give 0 to 3, 3 to 6
        // and 6 to 10, the end not included.
        const qsizetype from = todo.size() * w / workers, to = todo.size() * (w + 1) / workers;
        QByteArray lines;
        for (qsizetype i = from; i < to; ++i) {
            // Tab and line feed separate the fields and jobs of the file; one inside a text would
            // break its line apart.
            QString text = todo[i].text;
            text.replace(u'\t', u' ').replace(u'\n', u' ');
            lines += (todo[i].voice + u'\t' + todo[i].target + u'\t' + text).toUtf8() + '\n';
        }
        const QString file = dir.filePath(QStringLiteral("jobs-%1").arg(w));
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(lines) != lines.size())
            return {QStringLiteral("cannot write %1").arg(file)};
        f.close();
        auto p = std::make_unique<QProcess>();
        // Only standard output is passed through. Error output stays captured, so that it can go
        // into the returned list.
        p->setProcessChannelMode(QProcess::ForwardedOutputChannel);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--speak-jobs"), file});
        processes.push_back(std::move(p));
    }
    for (auto &p : processes) {
        if (!p->waitForFinished(600000) || p->exitStatus() != QProcess::NormalExit ||
            p->exitCode() != 0)
            errors.append(QStringLiteral("speech worker failed: %1")
                              .arg(QString::fromUtf8(p->readAllStandardError()).trimmed()));
    }
    // A worker's exit code says only that something failed; the missing files tell which words.
    // The list ends once it holds 21 entries, worker failures included.
    for (const SpeechJob &j : std::as_const(todo))
        if (!QFileInfo::exists(j.target)) {
            errors.append(QStringLiteral("no sound for \"%1\" (%2)").arg(j.text, j.voice));
            if (errors.size() > 20)
                break;
        }
    return errors;
}

// A word that fails is reported and skipped over, and the rest are still spoken; the exit code is
// 1 if at least one failed.
int speakWorker(const QString &jobFile)
{
    QFile f(jobFile);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(jobFile));
        return 1;
    }
    // Returns the sample rate, which encodeMp3 needs, or a negative value on failure. In this mode
    // the samples go to the callback.
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
    if (rate <= 0) {
        std::fprintf(stderr, "espeak-ng does not start (Debian package espeak-ng-data)\n");
        return 1;
    }
    std::vector<short> samples;
    g_samples = &samples;
    espeak_SetSynthCallback(collect);
    QString voice;
    bool voiceOk = false;
    int failures = 0;
    while (!f.atEnd()) {
        // Cuts the line feed that speakAll puts after every job, the last one included.
        const QString line = QString::fromUtf8(f.readLine()).chopped(1);
        const QStringList parts = line.split(u'\t');
        if (parts.size() != 3)
            continue;
        // The voice is set only when it differs from the line before. If that fails, voiceOk stays
        // false and all following jobs of the same voice fail without another try.
        if (parts[0] != voice) {
            voice = parts[0];
            voiceOk = espeak_SetVoiceByName(voice.toUtf8().constData()) == EE_OK;
        }
        const QByteArray text = parts[2].toUtf8();
        samples.clear();
        QByteArray mp3;
        // The size counts the closing zero byte. The samples are complete only after
        // espeak_Synchronize, so encoding has to wait for it.
        if (voiceOk &&
            espeak_Synth(text.constData(), size_t(text.size()) + 1, 0, POS_CHARACTER, 0,
                         espeakCHARS_UTF8, nullptr, nullptr) == EE_OK &&
            espeak_Synchronize() == EE_OK && !samples.empty())
            mp3 = encodeMp3(samples, rate);
        if (mp3.isEmpty() || !writeFileAtomically(parts[1], mp3)) {
            std::fprintf(stderr, "no sound for \"%s\" (%s)\n", text.constData(), qPrintable(voice));
            ++failures;
        }
    }
    espeak_Terminate();
    return failures == 0 ? 0 : 1;
}

bool writeFileAtomically(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The temporary file lies beside the target, so the rename stays within one file system.
    const QString tmp = path + QStringLiteral(".part");
    QFile f(tmp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size())
        return false;
    // Closing flushes the buffered data, which must happen before the file gets its real name.
    f.close();
    // rename replaces an existing target in one step, while QFile::rename would refuse to.
    return std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(path).constData()) ==
           0;
}

} // namespace content
