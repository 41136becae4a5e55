// Reads the small content tree that tolvinar-content built (the fixture) the
// way the application will: packages, database, texts, pictures, sounds.

#include "TestMain.h"

#include <zip.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

namespace {

// TOLVINAR_CONTENT_TREE points the same checks at another tree (a full build).
const QString kTree =
    qEnvironmentVariable("TOLVINAR_CONTENT_TREE", QStringLiteral(CONTENT_SMALL_DIR));

// Entries of a package, name -> bytes; every entry read whole, so a bad
// checksum or a truncated entry fails here.
QMap<QString, QByteArray> readZip(const QString &path, QString *error)
{
    QMap<QString, QByteArray> out;
    int code = 0;
    // ZIP_CHECKCONS makes libzip run extra consistency checks on the archive while opening it, so
    // a damaged directory is refused here, before any entry is read.
    zip_t *z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z) {
        *error = QStringLiteral("%1 does not open (libzip error %2)").arg(path).arg(code);
        return out;
    }
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0) {
            *error = QStringLiteral("%1: entry %2 unreadable").arg(path).arg(i);
            break;
        }
        // Left uninitialised because zip_fread fills it; after a short read the buffer is dropped
        // and never reaches the map.
        QByteArray data(qsizetype(st.size), Qt::Uninitialized);
        zip_file_t *f = zip_fopen_index(z, zip_uint64_t(i), 0);
        // An entry that does not open counts as -1, the same as a read error, so one comparison
        // with the stated size catches both. An empty entry gives 0 and passes.
        const zip_int64_t got = f ? zip_fread(f, data.data(), st.size) : -1;
        if (f)
            zip_fclose(f);
        if (got != zip_int64_t(st.size)) {
            *error = QStringLiteral("%1: entry %2 does not read back")
                         .arg(path, QString::fromUtf8(st.name));
            // Leaves the loop rather than the function, so the archive is still closed. The caller
            // then gets the entries read so far together with the error text.
            break;
        }
        // The map sorts by name, so the order inside the archive is lost, and a second entry of
        // the same name would replace the first.
        out.insert(QString::fromUtf8(st.name), data);
    }
    zip_close(z);
    return out;
}

// Takes a path relative to kTree. A failure is only logged here: the map comes back empty or
// partial, and it is up to the caller to notice, for instance by comparing the number of entries.
QMap<QString, QByteArray> mustReadZip(const QString &rel)
{
    QString error;
    auto entries = readZip(kTree + u'/' + rel, &error);
    if (!error.isEmpty())
        qWarning("%s", qPrintable(error));
    return entries;
}

// One row of the langs table. ham is the part that names the language's packages, as in
// mobile/textler/<ham>.zip.
struct Lang {
    int id;
    QString ham, sortlang;
};

// The MP3 frame header after an optional ID3v2 tag: sync bits and layer III.
bool looksLikeMp3(const QByteArray &d)
{
    // The tag size is stored as four bytes of 7 bits each and leaves out the 10 byte tag header.
    // Bytes 00 00 02 01 mean 2 * 128 + 1 = 257, so the first frame is expected at 267.
    qsizetype at = 0;
    if (d.startsWith("ID3") && d.size() > 10)
        at = 10 + ((d[6] & 0x7f) << 21 | (d[7] & 0x7f) << 14 | (d[8] & 0x7f) << 7 | (d[9] & 0x7f));
    // Also covers a tag whose stated size runs past the end of the data; without it the reads
    // below could go out of bounds.
    if (d.size() < at + 4)
        return false;
    // Converted to uchar because char may be signed, and then 0xff would compare as -1. With 0xff
    // 0xfb the upper three bits of the second byte are set and the layer bits are 01, layer III;
    // 0xff 0xfd has 10 there and is refused.
    const auto b0 = uchar(d[at]), b1 = uchar(d[at + 1]);
    return b0 == 0xff && (b1 & 0xe0) == 0xe0 && ((b1 >> 1) & 0x3) == 0x1;
}

// Runs the content tool on outDir and returns all it printed. A crash is reported as exit code -1,
// so comparing with 0 fails for it too.
QString runTool(const QString &outDir, int *exitCode)
{
    QProcess p;
    // Both output streams go into one log, so the callers can search it without knowing which
    // stream a line was written to.
    p.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args = {QStringLiteral("--out"), outDir};
    // The default tree is the small one, so the tool has to be told to work on that same
    // selection; a tree named by the environment variable is run without the switch.
    if (!qEnvironmentVariableIsSet("TOLVINAR_CONTENT_TREE"))
        args.prepend(QStringLiteral("--small"));
    p.start(QStringLiteral(CONTENT_TOOL), args);
    // Waits up to four minutes, as the 30 seconds Qt allows by default may be too short for a
    // build.
    p.waitForFinished(240000);
    *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAll());
}

// What the tree's level list (mobile/levels.json) and its database rows say
// against the packages it holds: every listed level of a language has its
// sounds, its pictures and its text; no package lies outside the list; a
// level row names a theme only where the level has content. Empty when all
// agree.
QStringList treeProblems(const QString &tree, const QString &dbFile)
{
    QStringList problems;
    QFile file(tree + QStringLiteral("/mobile/levels.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("no mobile/levels.json")};
    // A file that does not parse gives an empty object. That does not pass unseen: each language
    // of the database is then reported as missing from the level list.
    const QJsonObject manifest = QJsonDocument::fromJson(file.readAll()).object();
    // Level number to its "tr" title, the one the rows of the levels table are compared with
    // further down.
    QHash<int, QString> titles;
    for (const QJsonValue &v : manifest.value(QLatin1String("levels")).toArray()) {
        const QJsonObject l = v.toObject();
        titles.insert(l.value(QLatin1String("level")).toInt(),
                      l.value(QLatin1String("tr")).toString());
        if (l.value(QLatin1String("en")).toString().isEmpty())
            problems.append(QStringLiteral("level %1 has no English title")
                                .arg(l.value(QLatin1String("level")).toInt()));
    }
    const QJsonObject languages = manifest.value(QLatin1String("languages")).toObject();

    // Paths, relative to the tree, of the packages that may exist. It is filled whether or not a
    // file is there, since missing packages are reported on their own; the walk at the end uses it
    // to find strays.
    QSet<QString> expected = {QStringLiteral("mobile/tolvinar.zip")};
    // Levels that at least one language lists; these are the ones whose database row has to carry
    // a real title.
    QSet<int> anyLanguage;
    {
        // The handle and its query live in this block because Qt wants them gone before
        // removeDatabase is called. The connection name has to be free again afterwards, as
        // levelListAgreesWithPackages calls this function twice.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("agreement"));
        db.setDatabaseName(dbFile);
        QSqlQuery q(db);
        if (!db.open() || !q.exec(QStringLiteral("SELECT ham FROM langs ORDER BY id")))
            problems.append(QStringLiteral("database does not open"));
        while (q.next()) {
            const QString ham = q.value(0).toString();
            if (!languages.contains(ham)) {
                problems.append(ham + QStringLiteral(": not in the level list"));
                // Nothing is added to the expected paths for such a language, so its packages are
                // reported as strays as well.
                continue;
            }
            // The error text is not passed on: a missing or broken text package shows up as "no
            // text" for the levels it should have held.
            QString zipError;
            const auto texts =
                readZip(tree + QStringLiteral("/mobile/textler/%1.zip").arg(ham), &zipError);
            expected.insert(QStringLiteral("mobile/textler/%1.zip").arg(ham));
            for (const QJsonValue &v : languages.value(ham).toArray()) {
                const int level = v.toInt();
                anyLanguage.insert(level);
                const QString sounds =
                    QStringLiteral("mobile/sesler/%1/%2.zip").arg(ham).arg(level);
                // Pictures belong to a level, not to a language, so a missing picture package is
                // reported once for each language that lists the level.
                const QString pictures = QStringLiteral("mobile/resimler/%1.zip").arg(level);
                expected << sounds << pictures;
                for (const QString &rel : {sounds, pictures})
                    if (!QFile::exists(tree + u'/' + rel))
                        problems.append(
                            QStringLiteral("%1 level %2: no %3").arg(ham).arg(level).arg(rel));
                if (!texts.contains(QStringLiteral("%1/%2.txt").arg(ham).arg(level)))
                    problems.append(QStringLiteral("%1 level %2: no text").arg(ham).arg(level));
            }
        }
        if (q.exec(QStringLiteral("SELECT id, title FROM levels ORDER BY id"))) {
            while (q.next()) {
                const int id = q.value(0).toInt();
                const QString title = q.value(1).toString();
                // A level without content must keep its numbered placeholder: if no language lists
                // level 7, its row has to read "Seviye 7".
                const QString want = anyLanguage.contains(id) ? titles.value(id)
                                                              : QStringLiteral("Seviye %1").arg(id);
                if (title != want)
                    problems.append(
                        QStringLiteral("level row %1 is titled \"%2\", its content says \"%3\"")
                            .arg(id)
                            .arg(title, want));
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("agreement"));
    QDirIterator it(tree + QStringLiteral("/mobile"), {QStringLiteral("*.zip")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // Cuts off the tree path and the slash after it, leaving the form used in the expected
        // set: with tree "/t", "/t/mobile/x.zip" becomes "mobile/x.zip". The tree path must
        // therefore not end in a slash.
        const QString rel = it.next().mid(tree.size() + 1);
        if (!expected.contains(rel))
            problems.append(rel + QStringLiteral(": a package of no listed level"));
    }
    return problems;
}

// Copies the files under one directory to the same relative places under another. Directories are
// made only for the files in them, so empty ones are not carried over. False at the first file
// that fails, leaving a partial copy.
bool copyTree(const QString &from, const QString &to)
{
    // Hidden is needed for the .work directory, whose stamps secondRunRebuildsOnlyWhatChanged
    // relies on.
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        // The rest of the path keeps its leading slash, so both arguments are given without a
        // trailing one.
        const QString dst = to + src.mid(from.size());
        // QFile::copy does not create missing directories. It does not overwrite either, so the
        // target should be a fresh directory.
        QDir().mkpath(QFileInfo(dst).absolutePath());
        if (!QFile::copy(src, dst))
            return false;
    }
    return true;
}

} // namespace

// Qt Test runs the slots in the order declared here, initTestCase first, and skips the others if
// it fails. They rely on what it leaves behind: the unpacked tolvinar.db in tmp_, the open
// connection "shipped", and the two lists. Tests that change something work on copies in tmp_
// under names of their own.
class ContentTreeTest : public QObject {
    Q_OBJECT

    QTemporaryDir tmp_;
    // In order of id and not empty after initTestCase, so first() and last() can be used freely.
    QList<Lang> langs_;
    QList<int> levels_; // levels that have content

private Q_SLOTS:
    void initTestCase();
    void everyPackageOpensAndStaysInside();
    void databaseAsShipped();
    void newRowsTakeTheStartingValues();
    void textsHoldFortyEntries();
    void picturesAreColourJpegs();
    void picturesAreSharp();
    void soundsAreMp3();
    void levelListAgreesWithPackages();
    void secondRunRebuildsOnlyWhatChanged();
    // The connection is kept open across the tests and is dropped only here, once they have all
    // run.
    void cleanupTestCase() { QSqlDatabase::removeDatabase(QStringLiteral("shipped")); }
};

void ContentTreeTest::initTestCase()
{
    QVERIFY2(QFile::exists(kTree + QStringLiteral("/mobile/tolvinar.zip")),
             "the content_small_build fixture did not run");
    QVERIFY(tmp_.isValid());
    const auto db = mustReadZip(QStringLiteral("mobile/tolvinar.zip"));
    // The database must be the only entry and sit at the top of the package, without a directory.
    QCOMPARE(db.keys(), QStringList{QStringLiteral("tolvinar.db")});
    QFile f(tmp_.filePath(QStringLiteral("tolvinar.db")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(db.value(QStringLiteral("tolvinar.db")));
    // Closed before SQLite opens the file, so that no bytes are still waiting in the buffer.
    f.close();

    QSqlDatabase sql =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("shipped"));
    sql.setDatabaseName(f.fileName());
    QVERIFY(sql.open());
    QSqlQuery q(sql);
    QVERIFY(q.exec(QStringLiteral("SELECT id, ham, sortlang FROM langs ORDER BY id")));
    while (q.next())
        langs_.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    QVERIFY(!langs_.isEmpty());

    // Counts up from 1 and stops at the first missing picture package. With packages 1, 2, 3 and 5
    // the list is 1 to 3, and the package count in everyPackageOpensAndStaysInside then fails
    // because of the extra one.
    for (int level = 1; QFile::exists(kTree + QStringLiteral("/mobile/resimler/%1.zip").arg(level));
         ++level)
        levels_.append(level);
    QVERIFY(!levels_.isEmpty());
}

void ContentTreeTest::everyPackageOpensAndStaysInside()
{
    // Compared at the end with the number the lists call for: 3 levels and 2 languages make 1 + 3
    // + 2 * (3 + 1) = 12 packages.
    int packages = 0;
    QDirIterator it(kTree + QStringLiteral("/mobile"), {QStringLiteral("*.zip")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QString error;
        const auto entries = readZip(path, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(!entries.isEmpty(), qPrintable(path));
        for (const QString &name : entries.keys()) {
            // An absolute name or a ".." part could lead outside the directory a package is
            // unpacked into. Whole parts are compared, so a name like "a..b" is still allowed.
            QVERIFY2(!name.startsWith(u'/') && !name.split(u'/').contains(QStringLiteral("..")),
                     qPrintable(path + QStringLiteral(": ") + name));
        }
        ++packages;
    }
    // database + pictures per level + per language (sounds per level + texts)
    QCOMPARE(packages, 1 + levels_.size() + langs_.size() * (levels_.size() + 1));
}

void ContentTreeTest::databaseAsShipped()
{
    QSqlDatabase sql = QSqlDatabase::database(QStringLiteral("shipped"));
    QSqlQuery q(sql);
    for (const char *table : {"langs", "levels", "users", "userlevels", "words"})
        QVERIFY2(sql.tables().contains(QLatin1String(table)), table);

    QVERIFY(q.exec(QStringLiteral("SELECT id, levelno, title FROM levels ORDER BY id")));
    // The id the next row must have. It ends one past the last row, hence the 1 taken off when
    // comparing with 180; a gap or a repeated number fails inside the loop.
    int expected = 1;
    while (q.next()) {
        QCOMPARE(q.value(0).toInt(), expected);
        QCOMPARE(q.value(1).toInt(), expected);
        QVERIFY(!q.value(2).toString().isEmpty());
        ++expected;
    }
    QCOMPARE(expected - 1, 180);

    // In the mode the app keeps it in, so its first open switches nothing.
    QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode")));
    QVERIFY(q.next());
    // SQLite records WAL mode in the database file itself, so the setting survives being packed
    // and unpacked.
    QCOMPARE(q.value(0).toString(), QStringLiteral("wal"));

    for (const char *table : {"users", "userlevels", "words"}) {
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 0);
    }

    // ham ends up in file paths and addresses: it must be a plain name.
    static const QRegularExpression safe(QStringLiteral("^[a-z0-9_]+$"));
    // Languages whose sortlang has to be exactly this value; for the other ids it only has to be
    // filled and distinct.
    const QHash<int, QString> fixedShortCodes = {
        {7, QStringLiteral("arb")}, {14, QStringLiteral("hb")}, {16, QStringLiteral("kr")}};
    QSet<QString> hams, sortlangs;
    QVERIFY(q.exec(QStringLiteral("SELECT id, show, ham, eng, levelcount, sortlang FROM langs")));
    while (q.next()) {
        const int id = q.value(0).toInt();
        const QString ham = q.value(2).toString(), sortlang = q.value(5).toString();
        QVERIFY2(id >= 1 && id <= 19 && id != 18, qPrintable(QString::number(id)));
        QVERIFY(!q.value(1).toString().isEmpty() && !q.value(3).toString().isEmpty());
        QVERIFY2(safe.match(ham).hasMatch(), qPrintable(ham));
        QVERIFY(!sortlang.isEmpty());
        if (fixedShortCodes.contains(id))
            QCOMPARE(sortlang, fixedShortCodes.value(id));
        hams.insert(ham);
        sortlangs.insert(sortlang);
    }
    // A set drops repeats, so its size equals the number of rows only if no two languages share a
    // value.
    QCOMPARE(hams.size(), langs_.size());
    QCOMPARE(sortlangs.size(), langs_.size());
}

void ContentTreeTest::newRowsTakeTheStartingValues()
{
    // On a copy, so the other tests see the shipped file.
    const QString copy = tmp_.filePath(QStringLiteral("defaults.db"));
    QVERIFY(QFile::copy(tmp_.filePath(QStringLiteral("tolvinar.db")), copy));
    {
        QSqlDatabase sql =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("defaults"));
        sql.setDatabaseName(copy);
        QVERIFY(sql.open());
        QSqlQuery q(sql);
        // Names only the columns a new row must supply; those read back next show the defaults
        // declared in the table.
        QVERIFY(q.exec(QStringLiteral("INSERT INTO userlevels (userid, levelid, learninglangid, "
                                      "isopen) VALUES (1, 1, 2, 1)")));
        // Needs no WHERE: databaseAsShipped requires this table to be empty, so the row just
        // inserted is the only one.
        QVERIFY(q.exec(QStringLiteral("SELECT iscomplate, isactive, levelpoint, record, "
                                      "activegame, lastpart FROM userlevels")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0), QVariant(0));
        QCOMPARE(q.value(1), QVariant(0));
        QCOMPARE(q.value(2), QVariant(0));
        QCOMPARE(q.value(3), QVariant(0));
        // A NULL would also turn into an empty string, so the comparison below could not tell it
        // from a default of ''.
        QVERIFY(!q.value(4).isNull());
        QCOMPARE(q.value(4).toString(), QString());
        QCOMPARE(q.value(5), QVariant(1));

        QVERIFY(q.exec(QStringLiteral("INSERT INTO users (user, email) VALUES ('a', 'a@b')")));
        QVERIFY(q.exec(QStringLiteral("SELECT id, isactive, status FROM users")));
        QVERIFY(q.next());
        // The insert gave no id, so the table has to assign one itself.
        QVERIFY(q.value(0).toInt() > 0);
        QCOMPARE(q.value(1), QVariant(0));
        QCOMPARE(q.value(2), QVariant(0));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("defaults"));
}

void ContentTreeTest::textsHoldFortyEntries()
{
    QHash<int, QStringList> firstLanguage; // level -> entries, to compare languages
    for (const Lang &lang : std::as_const(langs_)) {
        const auto files = mustReadZip(QStringLiteral("mobile/textler/%1.zip").arg(lang.ham));
        // One text per level and nothing else, so an entry left from a level without pictures is
        // caught too.
        QCOMPARE(files.size(), levels_.size());
        for (int level : std::as_const(levels_)) {
            const QString name = QStringLiteral("%1/%2.txt").arg(lang.ham).arg(level);
            QVERIFY2(files.contains(name), qPrintable(name));
            const QString text = QString::fromUtf8(files.value(name));
            // Decoded as a whole, as the application does; an entry holding
            // "@", "&" or "=" unencoded would change the count.
            const QUrlQuery query(text);
            QVERIFY2(query.hasQueryItem(QStringLiteral("yabanci")), qPrintable(name));
            const QStringList entries =
                query.queryItemValue(QStringLiteral("yabanci"), QUrl::FullyDecoded).split(u'@');
            // Splitting at "@" gives one more part than there are separators, so 40 entries mean
            // 39 of them.
            QCOMPARE(entries.size(), 40);
            QSet<QString> distinct;
            for (const QString &e : entries) {
                QVERIFY2(!e.trimmed().isEmpty(), qPrintable(name));
                // fromUtf8 puts this character in place of bytes that are not valid UTF-8.
                QVERIFY2(!e.contains(QChar::ReplacementCharacter), qPrintable(name));
                // Lower case first, so "Ev" and "ev" count as the same entry.
                distinct.insert(e.toLower());
            }
            QVERIFY2(distinct.size() == 40, qPrintable(name + QStringLiteral(": repeated entry")));
            // The first language read is the reference for the later ones. Single words may agree
            // between languages; only an identical list fails, as when one language's text is
            // packed under another's name.
            if (!firstLanguage.contains(level))
                firstLanguage.insert(level, entries);
            else
                QVERIFY(firstLanguage.value(level) != entries);
        }
    }
}

void ContentTreeTest::picturesAreColourJpegs()
{
    for (int level : std::as_const(levels_)) {
        const auto files = mustReadZip(QStringLiteral("mobile/resimler/%1.zip").arg(level));
        QCOMPARE(files.size(), 40);
        QSet<QByteArray> distinct;
        int colourPictures = 0;
        for (int n = 1; n <= 40; ++n) {
            const QString name = QStringLiteral("%1/%2.jpg").arg(level).arg(n);
            QVERIFY2(files.contains(name), qPrintable(name));
            QImage image;
            QVERIFY2(image.loadFromData(files.value(name), "JPG"), qPrintable(name));
            QCOMPARE(image.size(), QSize(512, 512));
            // A light background with something drawn on it.
            const QColor background(image.pixel(2, 2));
            QVERIFY(background.lightness() > 200);
            int drawn = 0, saturated = 0;
            // Every eighth pixel of the middle part: (448 - 64) / 8 = 48 steps each way, 2304
            // samples in all.
            for (int y = 64; y < 448; y += 8) {
                for (int x = 64; x < 448; x += 8) {
                    const QColor c(image.pixel(x, y));
                    const bool colour = c.hsvSaturation() > 80;
                    const int dr = c.red() - background.red(), dg = c.green() - background.green(),
                              db = c.blue() - background.blue();
                    // Squared distance in RGB, counted from just over 16 so that small JPEG errors
                    // are ignored: 10 off in each channel gives 300 and counts, 9 gives 243 and
                    // does not.
                    drawn += dr * dr + dg * dg + db * db > 16 * 16;
                    saturated += colour;
                }
            }
            // 48 * 48 / 10 is 230 in whole numbers, so at least 231 samples, about a tenth, must
            // differ from the background.
            QVERIFY2(drawn > 48 * 48 / 10, qPrintable(name + QStringLiteral(": blank")));
            colourPictures += saturated > 20;
            // Hashes the file bytes, so the set comes out smaller than 40 if the same file is
            // packed under two numbers.
            distinct.insert(QCryptographicHash::hash(files.value(name), QCryptographicHash::Sha1));
        }
        QCOMPARE(distinct.size(), 40);
        // Drawn from the colour font, not a black outline fallback (a few
        // things, like a gorilla, are grey anyway).
        QVERIFY2(colourPictures >= 30, qPrintable(QString::number(colourPictures)));
    }
}

// Pictures drawn at the size they are shown have crisp outlines: adjacent
// pixels that step from the background to a dark edge. A small glyph scaled
// up spreads each such step over several pixels.
void ContentTreeTest::picturesAreSharp()
{
    for (int level : std::as_const(levels_)) {
        const auto files = mustReadZip(QStringLiteral("mobile/resimler/%1.zip").arg(level));
        QList<int> steps;
        for (const QByteArray &jpeg : files) {
            QImage image;
            QVERIFY(image.loadFromData(jpeg, "JPG"));
            // One byte per pixel, so the scan line below can be read directly as brightness.
            image = image.convertToFormat(QImage::Format_Grayscale8);
            int strong = 0;
            for (int y = 0; y < image.height(); ++y) {
                const uchar *line = image.constScanLine(y);
                // Stops one short of the width because each pixel is compared with its right
                // neighbour. A fall from 230 to 160 is 70 and counts as strong; the same fall
                // spread over four pixels is under 20 a step and does not.
                for (int x = 0; x + 1 < image.width(); ++x)
                    strong += std::abs(int(line[x + 1]) - int(line[x])) >= 64;
            }
            steps.append(strong);
        }
        std::sort(steps.begin(), steps.end());
        // Scaled-up glyphs give a median of 0; drawn ones some hundreds.
        const int median = steps.at(steps.size() / 2);
        QVERIFY2(
            median >= 100,
            qPrintable(QStringLiteral("level %1: median %2 strong steps").arg(level).arg(median)));
    }
}

void ContentTreeTest::soundsAreMp3()
{
    for (const Lang &lang : std::as_const(langs_)) {
        for (int level : std::as_const(levels_)) {
            const auto files =
                mustReadZip(QStringLiteral("mobile/sesler/%1/%2.zip").arg(lang.ham).arg(level));
            QCOMPARE(files.size(), 40);
            for (int n = 1; n <= 40; ++n) {
                const QString name = QStringLiteral("%1/%2.mp3").arg(level).arg(n);
                const QString where = lang.ham + u'/' + name;
                QVERIFY2(files.contains(name), qPrintable(where));
                const QByteArray data = files.value(name);
                // Looks at the start of the data only; the size check after it asks for more than
                // 1500 bytes, which is 0.25 s * 48000 / 8.
                QVERIFY2(looksLikeMp3(data), qPrintable(where));
                // 48 kbit/s: a spoken word of a quarter second or more.
                QVERIFY2(data.size() * 8 / 48000.0 > 0.25, qPrintable(where));
            }
        }
    }
}

void ContentTreeTest::levelListAgreesWithPackages()
{
    const QString db = tmp_.filePath(QStringLiteral("tolvinar.db"));
    // The real tree must give no problems at all; the rest of the test shows that the check can
    // fail.
    const QStringList problems = treeProblems(kTree, db);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));

    // The same check on a copy that lost one level's sounds in one language
    // and whose database titles a level it has no content for.
    const QString copy = tmp_.filePath(QStringLiteral("broken"));
    // Only mobile is copied, since treeProblems reads nothing else of the tree.
    QVERIFY(copyTree(kTree + QStringLiteral("/mobile"), copy + QStringLiteral("/mobile")));
    const QString lost =
        QStringLiteral("mobile/sesler/%1/%2.zip").arg(langs_.last().ham).arg(levels_.last());
    QVERIFY(QFile::remove(copy + u'/' + lost));
    const QString brokenDb = tmp_.filePath(QStringLiteral("broken.db"));
    QVERIFY(QFile::copy(db, brokenDb));
    // initTestCase stopped at the first level without pictures, so this one has none. With levels
    // 1 to 3 it is 4, whose row should read "Seviye 4"; the new title must be reported.
    const int beyond = levels_.last() + 1;
    {
        QSqlDatabase sql =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("broken"));
        sql.setDatabaseName(brokenDb);
        QVERIFY(sql.open());
        QSqlQuery q(sql);
        QVERIFY(q.exec(
            QStringLiteral("UPDATE levels SET title = 'Gezegenler' WHERE id = %1").arg(beyond)));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("broken"));
    const QString found = treeProblems(copy, brokenDb).join(u'\n');
    QVERIFY2(found.contains(lost), qPrintable(found));
    // The space after the number keeps level 4 from being matched by a message about level 40.
    QVERIFY2(found.contains(QStringLiteral("level row %1 ").arg(beyond)), qPrintable(found));
}

void ContentTreeTest::secondRunRebuildsOnlyWhatChanged()
{
    const QString copy = tmp_.filePath(QStringLiteral("tree"));
    // The whole tree with its .work directory this time, because the tool's record of what is up
    // to date has to come along.
    QVERIFY(copyTree(kTree, copy));

    int code = -1;
    QString log = runTool(copy, &code);
    QCOMPARE(code, 0);
    // The prefix is part of the search, so "10 rebuilt" cannot pass for "0 rebuilt".
    QVERIFY2(log.contains(QStringLiteral("content: 0 rebuilt")), qPrintable(log));

    // A lost package and a package whose inputs changed (its stamp no longer
    // matches) are built again, byte for byte as before; nothing else is.
    const QString pictures = QStringLiteral("/mobile/resimler/%1.zip").arg(levels_.last());
    const QString texts = QStringLiteral("/mobile/textler/%1.zip").arg(langs_.first().ham);
    // Taken from the untouched tree, to compare with once the tool has rebuilt both packages in
    // the copy.
    QFile original(kTree + pictures), originalTexts(kTree + texts);
    QVERIFY(original.open(QIODevice::ReadOnly) && originalTexts.open(QIODevice::ReadOnly));
    QVERIFY(QFile::remove(copy + pictures));
    // The path of a stamp repeats that of its package below .work/stamps, with ".stamp" added.
    QFile stamp(copy + QStringLiteral("/.work/stamps") + texts + QStringLiteral(".stamp"));
    QVERIFY(stamp.open(QIODevice::WriteOnly | QIODevice::Truncate));
    stamp.write("changed\n");
    // Closed so that the new content is on disk before the tool starts.
    stamp.close();

    log = runTool(copy, &code);
    QCOMPARE(code, 0);
    // Two: the deleted picture package and the text package with the altered stamp.
    QVERIFY2(log.contains(QStringLiteral("content: 2 rebuilt")), qPrintable(log));
    // The pictures themselves must be reused: only the package around them was lost.
    QVERIFY2(log.contains(QStringLiteral("0 pictures and 0 sounds made")), qPrintable(log));
    QFile rebuilt(copy + pictures), rebuiltTexts(copy + texts);
    QVERIFY(rebuilt.open(QIODevice::ReadOnly) && rebuiltTexts.open(QIODevice::ReadOnly));
    // Equal bytes also mean that nothing varying between runs, such as the time of the build, may
    // get into a package.
    QCOMPARE(rebuilt.readAll(), original.readAll());
    QCOMPARE(rebuiltTexts.readAll(), originalTexts.readAll());
}

TOLVINAR_TEST_MAIN(ContentTreeTest)
#include "tst_contenttree.moc"
