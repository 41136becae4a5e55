#include "ContentBuild.h"

#include "../common/EmojiGlyph.h"

#include <zip.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThreadPool>
#include <QUrl>
#include <QUuid>

#include <atomic>
#include <cstdio>
#include <functional>

namespace content {

namespace {

// Bump when the way a picture, sound or package is made changes, so old
// stamps and cached files stop matching.
const char kPictureRecipe[] =
    "picture 2: 512x512 jpeg q90, emoji 109px scaled to 400, shadow, bg f6f4ee";
const char kSoundRecipe[] = "sound 1: espeak-ng wav, lame -m m -b 48";
const char kPackageRecipe[] = "package 1";

constexpr int kPictureSize = 512;
constexpr int kEmojiBox = 400;

QByteArray sha1(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex();
}

struct ZipEntry {
    QString name;
    QByteArray data;
    bool store = false; // already compressed data (JPEG, MP3)
};

bool writeFileAtomically(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString tmp = path + QStringLiteral(".part");
    QFile f(tmp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size())
        return false;
    f.close();
    return std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(path).constData()) ==
           0;
}

bool writeZip(const QString &path, const QList<ZipEntry> &entries, QString *error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString tmp = path + QStringLiteral(".part");
    QFile::remove(tmp);
    int code = 0;
    zip_t *z = zip_open(QFile::encodeName(tmp).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        *error = QStringLiteral("%1: %2").arg(tmp, QString::fromUtf8(zip_error_strerror(&ze)));
        zip_error_fini(&ze);
        return false;
    }
    // A fixed time keeps packages byte-identical between runs.
    const time_t fixedTime = 1704067200; // 2024-01-01
    for (const ZipEntry &e : entries) {
        zip_source_t *src =
            zip_source_buffer(z, e.data.constData(), zip_uint64_t(e.data.size()), 0);
        const zip_int64_t idx =
            src ? zip_file_add(z, e.name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (idx < 0) {
            if (src)
                zip_source_free(src);
            *error = QStringLiteral("%1: %2").arg(path, QString::fromUtf8(zip_strerror(z)));
            zip_discard(z);
            return false;
        }
        zip_set_file_compression(z, zip_uint64_t(idx), e.store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        zip_file_set_mtime(z, zip_uint64_t(idx), fixedTime, 0);
    }
    if (zip_close(z) != 0) {
        *error = QStringLiteral("%1: %2").arg(path, QString::fromUtf8(zip_strerror(z)));
        zip_discard(z);
        return false;
    }
    if (std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(path).constData()) != 0) {
        *error = QStringLiteral("%1: cannot move into place").arg(path);
        return false;
    }
    return true;
}

bool runTool(const QString &program, const QStringList &args, const QByteArray &input,
             QByteArray *output, QString *error)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(30000)) {
        *error = QStringLiteral("%1 did not start").arg(program);
        return false;
    }
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *error = QStringLiteral("%1 %2 failed: %3")
                     .arg(program, args.join(u' '), QString::fromUtf8(p.readAllStandardError()));
        return false;
    }
    if (output)
        *output = p.readAllStandardOutput();
    return true;
}

QString toolVersion(const QString &program, const QStringList &args)
{
    QByteArray out;
    QString error;
    runTool(program, args, {}, &out, &error);
    return QString::fromUtf8(out.left(out.indexOf('\n')));
}

QString fileIdentity(const QString &path)
{
    const QFileInfo fi(path);
    return QStringLiteral("%1 %2 %3")
        .arg(fi.fileName())
        .arg(fi.size())
        .arg(fi.lastModified().toMSecsSinceEpoch());
}

QString g_emojiFamily;

QByteArray renderPicture(const QString &emoji, QString *error)
{
    const QImage cropped = emojiGlyph(g_emojiFamily, emoji);
    if (cropped.isNull()) {
        *error = QStringLiteral("nothing drawn for %1").arg(emoji);
        return {};
    }
    const QImage scaled =
        cropped.scaled(kEmojiBox, kEmojiBox, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    // A soft shadow under the emoji, so white things (a swan, a cloud) stand
    // out from the light background.
    QImage shadow = scaled;
    {
        QPainter p(&shadow);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(shadow.rect(), QColor(60, 50, 40, 70));
    }
    shadow = shadow.scaled(shadow.size() / 10, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                 .scaled(shadow.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    QImage picture(kPictureSize, kPictureSize, QImage::Format_RGB32);
    picture.fill(QColor(0xf6, 0xf4, 0xee));
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const int x = (kPictureSize - scaled.width()) / 2;
        const int y = (kPictureSize - scaled.height()) / 2;
        p.drawImage(x + 4, y + 10, shadow);
        p.drawImage(x, y, scaled);
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "JPG", 90)) {
        *error = QStringLiteral("JPEG encoding failed for %1").arg(emoji);
        return {};
    }
    return jpeg;
}

bool makeSound(const QString &text, const QString &voice, bool toKana, const QString &target,
               QString *error)
{
    QByteArray speech = text.toUtf8();
    if (toKana) {
        // espeak-ng reads only kana; kanji would come out as "Chinese letter".
        if (!runTool(QStringLiteral("kakasi"),
                     {QStringLiteral("-JH"), QStringLiteral("-i"), QStringLiteral("utf8"),
                      QStringLiteral("-o"), QStringLiteral("utf8")},
                     speech, &speech, error))
            return false;
    }
    QDir().mkpath(QFileInfo(target).absolutePath());
    const QString wav = target + QStringLiteral(".wav");
    const QString mp3 = target + QStringLiteral(".part");
    // The text goes on standard input, so no word is taken for an option.
    bool ok =
        runTool(QStringLiteral("espeak-ng"),
                {QStringLiteral("-v"), voice, QStringLiteral("-w"), wav, QStringLiteral("--stdin")},
                speech, nullptr, error) &&
        runTool(QStringLiteral("lame"),
                {QStringLiteral("--quiet"), QStringLiteral("-m"), QStringLiteral("m"),
                 QStringLiteral("-b"), QStringLiteral("48"), wav, mp3},
                {}, nullptr, error);
    QFile::remove(wav);
    if (ok && QFileInfo(mp3).size() <= 0) {
        *error = QStringLiteral("empty sound for \"%1\" (%2)").arg(text, voice);
        ok = false;
    }
    if (ok)
        ok = std::rename(QFile::encodeName(mp3).constData(),
                         QFile::encodeName(target).constData()) == 0;
    if (!ok)
        QFile::remove(mp3);
    return ok;
}

QByteArray makeDatabase(const QString &schemaSql, const QList<Language> &langs, const Plan &plan,
                        const QString &tmpPath, QString *error)
{
    QFile::remove(tmpPath);
    QDir().mkpath(QFileInfo(tmpPath).absolutePath());
    const QString name = QUuid::createUuid().toString();
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(tmpPath);
        ok = db.open();
        QSqlQuery q(db);
        QString body;
        for (const QString &line : schemaSql.split(u'\n'))
            if (!line.trimmed().startsWith(QStringLiteral("--")))
                body += line + u'\n';
        for (const QString &stmt : body.split(u';', Qt::SkipEmptyParts)) {
            if (ok && !stmt.trimmed().isEmpty() && !q.exec(stmt)) {
                *error = q.lastError().text();
                ok = false;
            }
        }
        ok = ok && db.transaction();
        if (ok)
            q.prepare(
                QStringLiteral("INSERT INTO levels (id, levelno, title) VALUES (:id, :no, :t)"));
        for (int i = 1; ok && i <= kLevelRows; ++i) {
            q.bindValue(QStringLiteral(":id"), i);
            q.bindValue(QStringLiteral(":no"), i);
            q.bindValue(QStringLiteral(":t"), levelTitle(plan, i));
            ok = q.exec();
        }
        if (ok)
            q.prepare(QStringLiteral("INSERT INTO langs (id, show, ham, eng, levelcount, sortlang) "
                                     "VALUES (:id, :show, :ham, :eng, :lc, :sl)"));
        for (const Language &l : langs) {
            if (!ok)
                break;
            q.bindValue(QStringLiteral(":id"), l.id);
            q.bindValue(QStringLiteral(":show"), l.show);
            q.bindValue(QStringLiteral(":ham"), l.ham);
            q.bindValue(QStringLiteral(":eng"), l.eng);
            q.bindValue(QStringLiteral(":lc"), l.levelcount);
            q.bindValue(QStringLiteral(":sl"), l.sortlang);
            ok = q.exec();
        }
        if (!ok && error->isEmpty())
            *error = q.lastError().text();
        ok = ok && db.commit();
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    QByteArray data;
    QFile f(tmpPath);
    if (ok && f.open(QIODevice::ReadOnly))
        data = f.readAll();
    f.close();
    QFile::remove(tmpPath);
    if (data.isEmpty() && error->isEmpty())
        *error = QStringLiteral("database could not be written");
    return data;
}

struct Item {
    bool picture = true;
    QString text;  // emoji or word
    QString voice; // sounds only
    bool toKana = false;
    QString cache; // cached result file
};

struct Output {
    QString rel;       // path under the output folder
    QByteArray stamp;  // hash of everything the package is made from
    QList<int> items;  // cached files it packs, entry n = items[n-1]
    QString entryBase; // "<level>/" of "<level>/<n>.<ext>"
    QString ext;
    std::function<QList<ZipEntry>(QString *)> make; // for packages without items
};

class Progress {
public:
    Progress(const char *what, int total) : what_(what), total_(total) {}
    void step()
    {
        const int done = ++done_;
        const int every = std::max(1, total_ / 20);
        if (done % every == 0 || done == total_) {
            QMutexLocker lock(&mutex_);
            if (done > printed_) {
                printed_ = done;
                std::printf("  %s %d/%d\n", what_, done, total_);
                std::fflush(stdout);
            }
        }
    }

private:
    const char *what_;
    int total_;
    std::atomic<int> done_{0};
    int printed_ = 0;
    QMutex mutex_;
};

} // namespace

BuildResult build(const Plan &plan, const BuildOptions &options)
{
    BuildResult result;
    QElapsedTimer timer;
    timer.start();
    const QString out = QDir(options.outDir).absolutePath();
    const QString work = out + QStringLiteral("/.work");

    const int families = QFontDatabase::addApplicationFont(options.fontPath);
    const QStringList fams = QFontDatabase::applicationFontFamilies(families);
    g_emojiFamily = fams.isEmpty() ? QStringLiteral("Noto Color Emoji") : fams.first();

    const QString pictureRecipe =
        QString::fromLatin1(kPictureRecipe) + u'|' + fileIdentity(options.fontPath);
    const QString soundRecipe =
        QString::fromLatin1(kSoundRecipe) + u'|' +
        toolVersion(QStringLiteral("espeak-ng"), {QStringLiteral("--version")}) + u'|' +
        toolVersion(QStringLiteral("lame"), {QStringLiteral("--version")});

    QList<Item> items;
    QHash<QString, int> itemByCache;
    auto addItem = [&](Item item, const QByteArray &key) {
        item.cache += QString::fromLatin1(sha1(key));
        item.cache += item.picture ? QStringLiteral(".jpg") : QStringLiteral(".mp3");
        auto it = itemByCache.constFind(item.cache);
        if (it != itemByCache.constEnd())
            return *it;
        items.append(item);
        itemByCache.insert(item.cache, int(items.size()) - 1);
        return int(items.size()) - 1;
    };

    const int levelCount = std::min<int>(options.levelCount, int(plan.levels.size()));
    QList<Output> outputs;

    // The database.
    {
        Output o;
        o.rel = QStringLiteral("mobile/tolvinar.zip");
        QByteArray inputs = options.schemaSql.toUtf8();
        for (int i = 1; i <= kLevelRows; ++i)
            inputs += levelTitle(plan, i).toUtf8() + '\n';
        for (const Language &l : options.languages)
            inputs += QStringLiteral("%1|%2|%3|%4|%5|%6\n")
                          .arg(l.id)
                          .arg(l.show, l.ham, l.eng)
                          .arg(l.levelcount)
                          .arg(l.sortlang)
                          .toUtf8();
        o.stamp = sha1(kPackageRecipe + QByteArray("|db|") + inputs);
        const QString tmp = work + QStringLiteral("/tolvinar.db");
        o.make = [&plan, &options, tmp](QString *error) {
            QList<ZipEntry> entries;
            const QByteArray db =
                makeDatabase(options.schemaSql, options.languages, plan, tmp, error);
            if (!db.isEmpty())
                entries.append({QStringLiteral("tolvinar.db"), db, false});
            return entries;
        };
        outputs.append(o);
    }

    // Pictures, shared by every language.
    for (int level = 1; level <= levelCount; ++level) {
        Output o;
        o.rel = QStringLiteral("mobile/resimler/%1.zip").arg(level);
        o.entryBase = QStringLiteral("%1/").arg(level);
        o.ext = QStringLiteral(".jpg");
        QByteArray inputs = kPackageRecipe + QByteArray("|pictures|") + o.rel.toUtf8();
        for (const Word &w : plan.levels[level - 1].words) {
            const QByteArray key = (pictureRecipe + u'|' + w.emoji.text).toUtf8();
            o.items.append(
                addItem({true, w.emoji.text, {}, false, work + QStringLiteral("/pictures/")}, key));
            inputs += '|' + key;
        }
        o.stamp = sha1(inputs);
        outputs.append(o);
    }

    for (const Language &lang : options.languages) {
        // Sounds, per level.
        for (int level = 1; level <= levelCount; ++level) {
            Output o;
            o.rel = QStringLiteral("mobile/sesler/%1/%2.zip").arg(lang.ham).arg(level);
            o.entryBase = QStringLiteral("%1/").arg(level);
            o.ext = QStringLiteral(".mp3");
            QByteArray inputs = kPackageRecipe + QByteArray("|sounds|") + o.rel.toUtf8();
            for (const Word &w : plan.levels[level - 1].words) {
                const QString name = w.names.value(lang.ham);
                const QByteArray key = (soundRecipe + u'|' + lang.voice + u'|' +
                                        (lang.toKana ? QStringLiteral("kana|") : QString()) + name)
                                           .toUtf8();
                o.items.append(addItem({false, name, lang.voice, lang.toKana,
                                        work + QStringLiteral("/sounds/") + lang.ham + u'/'},
                                       key));
                inputs += '|' + key;
            }
            o.stamp = sha1(inputs);
            outputs.append(o);
        }
        // Texts, all levels of the language in one package.
        Output o;
        o.rel = QStringLiteral("mobile/textler/%1.zip").arg(lang.ham);
        QList<ZipEntry> texts;
        QByteArray inputs = kPackageRecipe + QByteArray("|texts|") + o.rel.toUtf8();
        for (int level = 1; level <= levelCount; ++level) {
            QStringList entries;
            for (const Word &w : plan.levels[level - 1].words)
                entries.append(w.names.value(lang.ham));
            ZipEntry e{QStringLiteral("%1/%2.txt").arg(lang.ham).arg(level), levelText(entries),
                       false};
            inputs += '|' + e.name.toUtf8() + '|' + e.data;
            texts.append(e);
        }
        o.stamp = sha1(inputs);
        o.make = [texts](QString *) { return texts; };
        outputs.append(o);
    }

    // What is stale: a missing package or one whose stamp differs.
    auto stampPath = [&](const Output &o) {
        return work + QStringLiteral("/stamps/") + o.rel + QStringLiteral(".stamp");
    };
    QList<int> stale;
    for (int i = 0; i < outputs.size(); ++i) {
        const Output &o = outputs[i];
        QFile f(stampPath(o));
        const bool fresh = QFileInfo::exists(out + u'/' + o.rel) && f.open(QIODevice::ReadOnly) &&
                           f.readAll().trimmed() == o.stamp;
        if (fresh)
            ++result.upToDate;
        else
            stale.append(i);
    }

    QSet<int> needed;
    for (int i : stale)
        for (int item : outputs[i].items)
            if (!QFileInfo::exists(items[item].cache))
                needed.insert(item);

    std::printf("content: %lld of %lld packages to build, %lld pictures and sounds to make\n",
                qlonglong(stale.size()), qlonglong(outputs.size()), qlonglong(needed.size()));
    std::fflush(stdout);

    QThreadPool pool;
    if (options.jobs > 0)
        pool.setMaxThreadCount(options.jobs);
    QMutex errorMutex;
    auto fail = [&](const QString &e) {
        QMutexLocker lock(&errorMutex);
        result.errors.append(e);
    };

    // Sounds first in the queue: they take longest.
    QList<int> order(needed.begin(), needed.end());
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        if (items[a].picture != items[b].picture)
            return !items[a].picture;
        return a < b;
    });
    std::atomic<int> pictures{0}, sounds{0};
    {
        Progress progress("pictures and sounds", int(order.size()));
        for (int idx : order) {
            pool.start([&, idx] {
                const Item &item = items[idx];
                QString error;
                bool ok = false;
                if (item.picture) {
                    const QByteArray jpeg = renderPicture(item.text, &error);
                    ok = !jpeg.isEmpty() && writeFileAtomically(item.cache, jpeg);
                    if (ok)
                        ++pictures;
                } else {
                    ok = makeSound(item.text, item.voice, item.toKana, item.cache, &error);
                    if (ok)
                        ++sounds;
                }
                if (!ok)
                    fail(error.isEmpty() ? QStringLiteral("cannot write %1").arg(item.cache)
                                         : error);
                progress.step();
            });
        }
        pool.waitForDone();
    }
    result.picturesMade = pictures;
    result.soundsMade = sounds;

    std::atomic<int> rebuilt{0};
    {
        Progress progress("packages", int(stale.size()));
        for (int i : stale) {
            pool.start([&, i] {
                const Output &o = outputs[i];
                QString error;
                QList<ZipEntry> entries;
                if (o.make) {
                    entries = o.make(&error);
                } else {
                    for (int n = 1; n <= o.items.size(); ++n) {
                        QFile f(items[o.items[n - 1]].cache);
                        if (!f.open(QIODevice::ReadOnly)) {
                            error = QStringLiteral("%1: missing %2").arg(o.rel, f.fileName());
                            entries.clear();
                            break;
                        }
                        entries.append(
                            {o.entryBase + QString::number(n) + o.ext, f.readAll(), true});
                    }
                }
                if (entries.isEmpty() || !writeZip(out + u'/' + o.rel, entries, &error) ||
                    !writeFileAtomically(stampPath(o), o.stamp + '\n')) {
                    fail(error.isEmpty() ? QStringLiteral("%1: not written").arg(o.rel) : error);
                } else {
                    ++rebuilt;
                }
                progress.step();
            });
        }
        pool.waitForDone();
    }
    result.rebuilt = rebuilt;

    std::printf("content: %d rebuilt, %d up to date, %d pictures and %d sounds made, %.1f s\n",
                result.rebuilt, result.upToDate, result.picturesMade, result.soundsMade,
                timer.elapsed() / 1000.0);
    std::fflush(stdout);
    return result;
}

} // namespace content
