/*
 * Builds a tree of zip packages from a plan of levels and words: a database, pictures per level,
 * and sounds and texts per language. build() first describes every package and hashes its inputs
 * into a stamp, then picks those that are missing or whose stamp differs. Next it makes the cached
 * pictures and sounds these lack, and last it zips them. Cached files are named by a hash of
 * recipe and content, so equal items are made once and reused by later runs. The emoji family must
 * be set before drawing starts, and the cache must be complete before zipping. Failures are
 * collected while the rest goes on.
 */
#include "ContentBuild.h"

#include "Speech.h"
#include "VectorEmoji.h"

#include "../common/EmojiGlyph.h"

#include <zip.h>

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QPainter>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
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
    "picture 4: 512x512 jpeg q90, vector cropped into 400 (flags 448 wide, outlined), "
    "else emoji 109px scaled to 400; shadow with margin, bg f6f4ee";
// Part of every stamp but of no cache key: changing it repacks everything while the cached
// pictures and sounds stay valid.
const char kPackageRecipe[] = "package 1";

constexpr int kPictureSize = 512;
// Leaves (512 - 400) / 2 = 56 pixels on either side of the longer dimension, room for the shadow.
constexpr int kEmojiBox = 400;
constexpr int kFlagWidth = 448;

// Hex text, so the result can serve both as a file name in the cache and as a line in a stamp
// file.
QByteArray sha1(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex();
}

struct ZipEntry {
    QString name;
    QByteArray data;
    bool store = false; // already compressed data (JPEG, MP3)
};

// Writes the archive beside its target and renames it at the end, so a failed or interrupted run
// does not leave half a package under the final name. On failure it returns false with the reason
// in error.
bool writeZip(const QString &path, const QList<ZipEntry> &entries, QString *error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString tmp = path + QStringLiteral(".part");
    // Clears what an interrupted run may have left behind.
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
        // libzip reads this buffer when the archive is closed, not here, and the final 0 tells it
        // not to free the memory. The entries must therefore stay alive and unchanged until
        // zip_close returns.
        zip_source_t *src =
            zip_source_buffer(z, e.data.constData(), zip_uint64_t(e.data.size()), 0);
        const zip_int64_t idx =
            src ? zip_file_add(z, e.name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (idx < 0) {
            // A successful add hands the source over to the archive; after a failed one it still
            // belongs to this function and must be freed.
            if (src)
                zip_source_free(src);
            *error = QStringLiteral("%1: %2").arg(path, QString::fromUtf8(zip_strerror(z)));
            zip_discard(z);
            return false;
        }
        zip_set_file_compression(z, zip_uint64_t(idx), e.store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        zip_file_set_mtime(z, zip_uint64_t(idx), fixedTime, 0);
    }
    // The compressing and writing happen here. A failed close leaves the archive open, so it has
    // to be discarded to free it.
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

// Name, size and modification time stand in for the content, which spares hashing the whole file.
// Merely touching the font therefore changes the identity, and with it every picture key.
QString fileIdentity(const QString &path)
{
    const QFileInfo fi(path);
    return QStringLiteral("%1 %2 %3")
        .arg(fi.fileName())
        .arg(fi.size())
        .arg(fi.lastModified().toMSecsSinceEpoch());
}

// Set in build before any drawing task starts; the pool threads only read it, so it needs no lock.
QString g_emojiFamily;

// An SVG document drawn by librsvg: the part `source` (in the document's
// units) fills an image of `size`. Qt SVG draws only SVG Tiny, and the emoji
// need clip paths, markers and masks.
QImage drawSvg(const QByteArray &svg, const QRectF &source, const QSize &size)
{
    GError *error = nullptr;
    RsvgHandle *handle = rsvg_handle_new_from_data(
        reinterpret_cast<const guint8 *>(svg.constData()), gsize(svg.size()), &error);
    if (!handle) {
        g_clear_error(&error);
        return {};
    }
    gdouble width = 0, height = 0;
    RsvgRectangle view{0, 0, 0, 0};
    gboolean hasWidth = false, hasHeight = false, hasView = false;
    RsvgLength w, h;
    rsvg_handle_get_intrinsic_dimensions(handle, &hasWidth, &w, &hasHeight, &h, &hasView, &view);
    // Without a view box the document is taken to start at (0, 0) and to have its size in pixels.
    if (!hasView) {
        rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height);
        view = {0, 0, width, height};
    }
    cairo_surface_t *surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.width(), size.height());
    cairo_t *cr = cairo_create(surface);
    // One scale, taken from the width, serves both axes. A size whose shape differs from the
    // source crops the picture or leaves a blank strip at the bottom; it does not stretch it.
    const double scale = size.width() / source.width();
    // Places the whole document so that just the source part falls on the surface. For a view of
    // 40 by 40 and a source of 20 by 20 at (10, 10) drawn at 100 by 100, the scale is 5 and the
    // viewport is 200 by 200 at (-50, -50).
    const RsvgRectangle viewport{(view.x - source.x()) * scale, (view.y - source.y()) * scale,
                                 view.width * scale, view.height * scale};
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    g_clear_error(&error);
    cairo_destroy(cr);
    // Cairo may still hold back drawing; the pixels must be complete before they are read
    // directly.
    cairo_surface_flush(surface);
    QImage image;
    // This QImage merely wraps cairo's memory, which has the same premultiplied layout, so the
    // copy must be taken before the surface is destroyed.
    if (ok && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
        image = QImage(cairo_image_surface_get_data(surface), size.width(), size.height(),
                       cairo_image_surface_get_stride(surface), QImage::Format_ARGB32_Premultiplied)
                    .copy();
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return image;
}

// The document's own box, in its units.
QRectF viewBoxOf(const QByteArray &svg)
{
    // Looks for four numbers with single spaces between them, of which the first two may be
    // negative. Without a match the result is an empty rectangle, which the callers take as
    // nothing to draw.
    static const QRegularExpression re(
        QStringLiteral("viewBox=\"([-\\d.]+) ([-\\d.]+) ([\\d.]+) ([\\d.]+)\""));
    const auto m = re.match(QString::fromUtf8(svg.left(400)));
    if (!m.hasMatch())
        return {};
    return QRectF(m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                  m.captured(4).toDouble());
}

// The drawn part of a vector picture, in its own units: drawn small once to
// find it, so the picture can fill its box however much padding it has.
QRectF drawnBounds(const QByteArray &svg, const QRectF &view)
{
    constexpr int probe = 128;
    // The longer side becomes 128 pixels, so a view of 36 by 36 gets a scale of about 3.56.
    const qreal scale = probe / std::max(view.width(), view.height());
    const QImage image = drawSvg(
        svg, view, QSize(int(view.width() * scale + 0.5), int(view.height() * scale + 0.5)));
    const QRect drawn = drawnPixels(image);
    if (drawn.isEmpty())
        return {};
    // One probe pixel of margin, so antialiased edges are not cut.
    const QRectF px(drawn.adjusted(-1, -1, 1, 1));
    // Turns probe pixels back into document units: with that scale, a drawing that starts at pixel
    // 32 has its left edge at 31 / 3.56, about 8.7 units. The clipping to the view drops any
    // margin that went past the document's edge.
    return QRectF(view.x() + px.x() / scale, view.y() + px.y() / scale, px.width() / scale,
                  px.height() / scale)
        .intersected(view);
}

// A vector picture drawn at the size it is shown: emoji cropped to what they
// draw and fitted into the box, flags whole with a thin outline.
QImage drawVector(const QByteArray &svg, bool flag)
{
    const QRectF view = viewBoxOf(svg);
    if (view.isEmpty())
        return {};
    QRectF source = view;
    QSizeF box(kEmojiBox, kEmojiBox);
    if (flag) {
        // The box takes the flag's own shape, so the width decides: a 4:3 flag becomes 448 by 336.
        box = QSizeF(kFlagWidth, kFlagWidth * view.height() / view.width());
    } else {
        source = drawnBounds(svg, view);
        if (source.isEmpty())
            return {};
    }
    // A source of 20 by 10 units becomes 400 by 200. The lower limit of one pixel keeps a very
    // thin drawing from rounding to a side of zero, which would give no image at all.
    const QSize size =
        source.size().scaled(box, Qt::KeepAspectRatio).toSize().expandedTo(QSize(1, 1));
    QImage image = drawSvg(svg, source, size);
    if (flag && !image.isNull()) {
        // White fields (Japan, Finland) need an edge against the background.
        QPainter p(&image);
        p.setPen(QPen(QColor(60, 50, 40, 90), 2));
        p.setBrush(Qt::NoBrush);
        // Inset by one pixel because the 2 pixel pen is centred on the path; this way the whole
        // line stays inside the image.
        p.drawRect(QRectF(1, 1, size.width() - 2, size.height() - 2));
    }
    return image;
}

QImage flagThumbnail(const QByteArray &svg)
{
    // The format has no alpha, so whatever the flag leaves undrawn stays white, as does the whole
    // thumbnail when the document has no usable view box.
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRectF view = viewBoxOf(svg);
    if (!view.isEmpty()) {
        QPainter p(&image);
        p.drawImage(0, 0, drawSvg(svg, view, QSize(16, 12)));
    }
    return image;
}

// Draws the vector picture if there is one, otherwise the font's, then lays it over a shadow on
// the plain background and returns JPEG bytes. An empty result comes with a reason in error. It
// runs on several pool threads at once, so it works on local images and shares just the font
// family, which it reads.
QByteArray renderPicture(const QString &emoji, const QByteArray &svg, bool flag, QString *error)
{
    QImage drawn;
    if (!svg.isEmpty())
        drawn = drawVector(svg, flag);
    if (drawn.isNull()) {
        // The bitmap font, for what the vector sets lack.
        const QImage cropped = emojiGlyph(g_emojiFamily, emoji);
        // Fitted into the same box as a vector emoji, so both kinds appear equally large. A flag
        // that ends up here gets this box too, and no outline.
        if (!cropped.isNull())
            drawn =
                cropped.scaled(kEmojiBox, kEmojiBox, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    if (drawn.isNull()) {
        *error = QStringLiteral("nothing drawn for %1").arg(emoji);
        return {};
    }

    // A soft shadow under the picture, so white things (a swan, a cloud)
    // stand out from the light background. It gets a margin to blur into.
    constexpr int margin = 24;
    QImage shadow(drawn.size() + QSize(2 * margin, 2 * margin),
                  QImage::Format_ARGB32_Premultiplied);
    shadow.fill(Qt::transparent);
    {
        QPainter p(&shadow);
        p.drawImage(margin, margin, drawn);
        // Keeps the picture's shape but replaces its colours: every covered pixel takes the faint
        // brown filled in next, weighted by how opaque it was.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(shadow.rect(), QColor(60, 50, 40, 70));
    }
    // Shrinking to a tenth and enlarging again serves as a cheap blur: 448 by 448 goes down to 45
    // by 45 and back. The second size is read before the assignment, so it is still the original
    // one. The margin makes either side at least 49 pixels, so the tenth cannot round to zero.
    shadow = shadow.scaled(shadow.size() / 10, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                 .scaled(shadow.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    // JPEG has no transparency, so everything is put on an opaque background.
    QImage picture(kPictureSize, kPictureSize, QImage::Format_RGB32);
    picture.fill(QColor(0xf6, 0xf4, 0xee));
    {
        QPainter p(&picture);
        const int x = (kPictureSize - drawn.width()) / 2;
        const int y = (kPictureSize - drawn.height()) / 2;
        // The shadow image is larger by the margin on every side, so taking the margin off lines
        // it up with the picture; it then moves 4 right and 10 down. A 400 pixel picture sits at
        // (56, 56) and its shadow at (36, 42).
        p.drawImage(x - margin + 4, y - margin + 10, shadow);
        p.drawImage(x, y, drawn);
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

// Writes the SQLite file at tmpPath, reads it back and deletes it. Once ok turns false the
// remaining steps are skipped, but the clean-up still runs; an empty result means failure.
QByteArray makeDatabase(const QString &schemaSql, const QList<Language> &langs, const Plan &plan,
                        int built, const QString &tmpPath, QString *error)
{
    // A leftover file would make the schema run against tables that already exist.
    QFile::remove(tmpPath);
    QDir().mkpath(QFileInfo(tmpPath).absolutePath());
    // Named connections are global to the process, and this one is used on a pool thread, so it
    // gets a name nothing else can hold.
    const QString name = QUuid::createUuid().toString();
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(tmpPath);
        ok = db.open();
        QSqlQuery q(db);
        QString body;
        // Comment lines go first, since a semicolon in one would cut a statement in two. The split
        // below knows nothing of SQL, so the schema may have no semicolon inside a text value or
        // after code in a trailing comment.
        for (const QString &line : schemaSql.split(u'\n'))
            if (!line.trimmed().startsWith(QStringLiteral("--")))
                body += line + u'\n';
        for (const QString &stmt : body.split(u';', Qt::SkipEmptyParts)) {
            if (ok && !stmt.trimmed().isEmpty() && !q.exec(stmt)) {
                *error = q.lastError().text();
                ok = false;
            }
        }
        // One transaction for all rows, so they are written together and SQLite need not sync the
        // disk for every insert.
        ok = ok && db.transaction();
        if (ok)
            q.prepare(
                QStringLiteral("INSERT INTO levels (id, levelno, title) VALUES (:id, :no, :t)"));
        // The number of rows is fixed by kLevelRows, not by the levels built; levelTitle receives
        // that count and supplies a title for each row.
        for (int i = 1; ok && i <= kLevelRows; ++i) {
            q.bindValue(QStringLiteral(":id"), i);
            q.bindValue(QStringLiteral(":no"), i);
            q.bindValue(QStringLiteral(":t"), levelTitle(plan, i, built));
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
    // Has to come after the block: Qt expects every database and query object of a connection to
    // be gone before it is removed.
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

// A picture or sound to be made in the cache. Its cache field arrives holding just the folder, and
// addItem appends the hashed file name.
struct Item {
    bool picture = true;
    QString text; // emoji or word
    Emoji emoji;  // pictures only
    bool flag = false;
    QString voice; // sounds only
    bool toKana = false;
    QString cache; // cached result file
};

// One zip package, described before anything is made. If make is set it supplies the entries;
// otherwise they are read from the cached files that items points to.
struct Output {
    QString rel;       // path under the output folder
    QByteArray stamp;  // hash of everything the package is made from
    QList<int> items;  // cached files it packs, entry n = items[n-1]
    QString entryBase; // "<level>/" of "<level>/<n>.<ext>"
    QString ext;
    std::function<QList<ZipEntry>(QString *)> make; // for packages without items
};

// Counts finished tasks from several threads and prints now and then. The total is fixed at the
// start, and step must be called once per task, failed ones included, for the last line to appear.
class Progress {
public:
    Progress(const char *what, int total) : what_(what), total_(total) {}
    void step()
    {
        const int done = ++done_;
        // A total of 400 prints at every 20th step; below 20 the division gives 0, and the lower
        // limit of 1 keeps the remainder below from dividing by zero.
        const int every = std::max(1, total_ / 20);
        if (done % every == 0 || done == total_) {
            QMutexLocker lock(&mutex_);
            // Threads can reach the lock in another order than they counted, so a lower number
            // that arrives late is dropped and the printed count only rises.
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

// Describes the levels as JSON and gives each language the same list of level numbers. levelCount
// may not exceed the number of planned levels, as they are indexed without a check; build limits
// it beforehand.
QByteArray manifest(const Plan &plan, const QList<Language> &languages, int levelCount)
{
    QJsonArray levels;
    QJsonArray numbers;
    for (int n = 1; n <= levelCount; ++n) {
        const Level &l = plan.levels[n - 1];
        levels.append(QJsonObject{{QStringLiteral("level"), n},
                                  {QStringLiteral("tr"), l.title},
                                  {QStringLiteral("en"), l.titleEn}});
        numbers.append(n);
    }
    QJsonObject perLanguage;
    for (const Language &lang : languages)
        perLanguage.insert(lang.ham, numbers);
    // QJsonObject keeps its keys sorted, so equal input gives equal bytes and writeIfChanged can
    // leave the file alone.
    return QJsonDocument(QJsonObject{{QStringLiteral("wordsPerLevel"), kWordsPerLevel},
                                     {QStringLiteral("levels"), levels},
                                     {QStringLiteral("languages"), perLanguage}})
        .toJson(QJsonDocument::Indented);
}

// Writes a small file only when its bytes change, so its time stays put.
bool writeIfChanged(const QString &path, const QByteArray &data)
{
    QFile f(path);
    if (f.open(QIODevice::ReadOnly) && f.readAll() == data)
        return true;
    // Lets go of the old file before it is replaced, which some systems refuse while it is open.
    f.close();
    return writeFileAtomically(path, data);
}

// Makes the function in the unnamed namespace reachable from other files.
QImage thumbnail(const QByteArray &svg)
{
    return flagThumbnail(svg);
}

// Writes a list for each language, one word per line in plan order, so the same line number stands
// for the same word in all of them.
bool writeWordLists(const Plan &plan, const QList<Language> &languages, int levelCount,
                    const QString &dir)
{
    bool ok = true;
    for (const Language &lang : languages) {
        QByteArray lines;
        for (int n = 1; n <= levelCount; ++n)
            for (const Word &w : plan.levels[n - 1].words)
                lines += w.names.value(lang.ham).toUtf8() + '\n';
        // The write comes before "&& ok", so one failed list does not keep the following languages
        // from being written.
        ok = writeIfChanged(QStringLiteral("%1/%2.txt").arg(dir, lang.ham), lines) && ok;
    }
    QByteArray titles;
    for (int n = 1; n <= levelCount; ++n)
        titles +=
            plan.levels[n - 1].title.toUtf8() + '\n' + plan.levels[n - 1].titleEn.toUtf8() + '\n';
    return writeIfChanged(dir + QStringLiteral("/titles.txt"), titles) && ok;
}

BuildResult build(const Plan &plan, const BuildOptions &options)
{
    BuildResult result;
    QElapsedTimer timer;
    timer.start();
    const QString out = QDir(options.outDir).absolutePath();
    // Holds the cached items, the stamps and the temporary database. Deleting it costs a full
    // rebuild but loses no input.
    const QString work = out + QStringLiteral("/.work");

    const int families = QFontDatabase::addApplicationFont(options.fontPath);
    const QStringList fams = QFontDatabase::applicationFontFamilies(families);
    // If the file cannot be loaded, the font is looked up by this name among those installed.
    g_emojiFamily = fams.isEmpty() ? QStringLiteral("Noto Color Emoji") : fams.first();

    // Everything that shapes a picture besides the emoji itself. The font counts even for pictures
    // drawn from vectors, so a changed font file redraws them all.
    const QString pictureRecipe = QString::fromLatin1(kPictureRecipe) + u'|' +
                                  options.vectorIdentity + u'|' + fileIdentity(options.fontPath);
    const QString soundRecipe = speechRecipe();

    QList<Item> items;
    QHash<QString, int> itemByCache;
    // Completes the cache path and returns the item's index. Two words with the same key and
    // folder share one item: an emoji used in levels 2 and 5 is drawn once and packed twice.
    // Indexes are handed out because the list may move its elements as it grows.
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
        // Everything that goes into the database, so a changed title, language or schema gives
        // another stamp.
        QByteArray inputs = options.schemaSql.toUtf8();
        for (int i = 1; i <= kLevelRows; ++i)
            inputs += levelTitle(plan, i, levelCount).toUtf8() + '\n';
        for (const Language &l : options.languages)
            inputs += QStringLiteral("%1|%2|%3|%4|%5|%6\n")
                          .arg(l.id)
                          .arg(l.show, l.ham, l.eng)
                          .arg(l.levelcount)
                          .arg(l.sortlang)
                          .toUtf8();
        o.stamp = sha1(kPackageRecipe + QByteArray("|db|") + inputs);
        const QString tmp = work + QStringLiteral("/tolvinar.db");
        // Called later on a pool thread, and only if the package is stale. Capturing plan and
        // options by reference works because build waits for the pool before it returns.
        o.make = [&plan, &options, tmp, levelCount](QString *error) {
            QList<ZipEntry> entries;
            const QByteArray db =
                makeDatabase(options.schemaSql, options.languages, plan, levelCount, tmp, error);
            // The list stays empty when the database failed, which the packing step treats as an
            // error.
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
            Item item{true,
                      w.emoji.text,
                      w.emoji,
                      !w.emoji.region.isEmpty(),
                      {},
                      false,
                      work + QStringLiteral("/pictures/")};
            o.items.append(addItem(item, key));
            // Keys are added in word order, so swapping two words repacks the level although no
            // picture has to be redrawn.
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
                // The kana mark is part of the key, so switching that setting for a language makes
                // its sounds anew. The language is not, but it names the cache folder, so
                // languages sharing a voice keep separate files.
                const QByteArray key = (soundRecipe + u'|' + lang.voice + u'|' +
                                        (lang.toKana ? QStringLiteral("kana|") : QString()) + name)
                                           .toUtf8();
                o.items.append(addItem({false,
                                        name,
                                        {},
                                        false,
                                        lang.voice,
                                        lang.toKana,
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
        // Texts cost little to make, so they are built right away and their content is hashed
        // directly instead of going through the cache.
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
        // Captures the texts by value, as the local list is gone by the time a pool thread calls
        // this.
        o.make = [texts](QString *) { return texts; };
        outputs.append(o);
    }

    // What is stale: a missing package or one whose stamp differs.
    auto stampPath = [&](const Output &o) {
        // Mirrors the package's path: mobile/resimler/3.zip has its stamp in
        // .work/stamps/mobile/resimler/3.zip.stamp.
        return work + QStringLiteral("/stamps/") + o.rel + QStringLiteral(".stamp");
    };
    QList<int> stale;
    for (int i = 0; i < outputs.size(); ++i) {
        const Output &o = outputs[i];
        QFile f(stampPath(o));
        // The stamp is trimmed because it is written with a line end. Only the inputs are
        // compared: a package changed by hand still counts as fresh while its stamp matches.
        const bool fresh = QFileInfo::exists(out + u'/' + o.rel) && f.open(QIODevice::ReadOnly) &&
                           f.readAll().trimmed() == o.stamp;
        if (fresh)
            ++result.upToDate;
        else
            stale.append(i);
    }

    // A set, as several stale packages may share an item. Fresh packages are not looked at, so
    // cached files missing for them are not made again.
    QSet<int> needed;
    for (int i : stale)
        for (int item : outputs[i].items)
            if (!QFileInfo::exists(items[item].cache))
                needed.insert(item);

    std::printf("content: %lld of %lld packages to build, %lld pictures and sounds to make\n",
                qlonglong(stale.size()), qlonglong(outputs.size()), qlonglong(needed.size()));
    std::fflush(stdout);

    QThreadPool pool;
    // Zero or less means one thread for each processor core.
    const int jobs = options.jobs > 0 ? options.jobs : QThread::idealThreadCount();
    pool.setMaxThreadCount(jobs);
    QMutex errorMutex;
    // Called from pool threads as well as this one, so the shared list is guarded.
    auto fail = [&](const QString &e) {
        QMutexLocker lock(&errorMutex);
        result.errors.append(e);
    };

    // Pictures on this process's threads while the speech workers speak.
    std::atomic<int> pictures{0}, fromFont{0};
    QList<SpeechJob> speech;
    QList<int> order(needed.begin(), needed.end());
    // A set has no fixed order; sorting by index makes the work start in plan order on every run.
    std::sort(order.begin(), order.end());
    for (int idx : std::as_const(order)) {
        Item &item = items[idx];
        if (!item.picture) {
            // Sounds are collected before any drawing starts, since the picture total below is
            // what remains without them.
            speech.append({item.voice, item.text, item.toKana, item.cache});
            continue;
        }
    }
    {
        Progress progress("pictures", int(order.size() - speech.size()));
        for (int idx : std::as_const(order)) {
            if (!items[idx].picture)
                continue;
            // The index is copied because the loop moves on; the rest is captured by reference and
            // outlives the wait below. The list of items no longer changes, so the threads can
            // read it without a lock.
            pool.start([&, idx] {
                const Item &item = items[idx];
                QString error;
                const QByteArray svg =
                    options.vectors ? options.vectors->svgFor(item.emoji) : QByteArray();
                const QByteArray jpeg = renderPicture(item.text, svg, item.flag, &error);
                if (!jpeg.isEmpty() && writeFileAtomically(item.cache, jpeg)) {
                    ++pictures;
                    if (svg.isEmpty())
                        ++fromFont;
                } else {
                    // An empty error means the picture was drawn and encoded, so it was the write
                    // that failed.
                    fail(error.isEmpty() ? QStringLiteral("cannot write %1").arg(item.cache)
                                         : error);
                }
                progress.step();
            });
        }
        const QStringList speechErrors = speakAll(speech, jobs);
        for (const QString &e : speechErrors)
            fail(e);
        // The packages read these cached files, so the last picture must be on disk before packing
        // starts.
        pool.waitForDone();
    }
    result.picturesMade = pictures;
    result.fromBitmapFont = fromFont;
    // Every sound asked for was missing beforehand, so a target that exists now was made in this
    // run.
    result.soundsMade = int(std::count_if(speech.begin(), speech.end(), [](const SpeechJob &j) {
        return QFileInfo::exists(j.target);
    }));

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
                    // Entries are numbered from 1 in word order, so the second picture of level 3
                    // is stored as 3/2.jpg.
                    for (int n = 1; n <= o.items.size(); ++n) {
                        QFile f(items[o.items[n - 1]].cache);
                        if (!f.open(QIODevice::ReadOnly)) {
                            error = QStringLiteral("%1: missing %2").arg(o.rel, f.fileName());
                            // Throws away the entries read so far, so the package fails as a whole
                            // instead of being written with words missing. An item that could not
                            // be made surfaces here.
                            entries.clear();
                            break;
                        }
                        entries.append(
                            {o.entryBase + QString::number(n) + o.ext, f.readAll(), true});
                    }
                }
                // The chain stops at the first failure, so a stamp is written only once its
                // package is in place. If the stamp fails, the next run finds the package stale
                // and builds it again.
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

    // Which levels the tree holds for each language, for whoever serves or
    // checks it.
    if (!writeIfChanged(out + QStringLiteral("/mobile/levels.json"),
                        manifest(plan, options.languages, levelCount)))
        fail(QStringLiteral("mobile/levels.json: not written"));
    // Checked on every run, even when no package was stale, and a failure here joins the same
    // error list.
    if (!writeWordLists(plan, options.languages, levelCount, out + QStringLiteral("/words")))
        fail(QStringLiteral("words/: not written"));

    if (result.fromBitmapFont > 0)
        std::printf("content: %d pictures from the bitmap font (no vector picture)\n",
                    result.fromBitmapFont);
    std::printf("content: %d rebuilt, %d up to date, %d pictures and %d sounds made, %.1f s\n",
                result.rebuilt, result.upToDate, result.picturesMade, result.soundsMade,
                timer.elapsed() / 1000.0);
    std::fflush(stdout);
    // A run with failures still returns its counts; the caller has to look at the errors to learn
    // whether the tree is complete.
    return result;
}

} // namespace content
