/*
 * Feeds raw bytes to archive unpacking, level text decoding and the building of a word package,
 * and aborts as soon as a rule about the outcome does not hold. fuzzSetUp() has to run first,
 * because it makes the application object, the work folder, the database and the learner's data.
 * The unpacking and package targets share these through g_work and g_data, and clear their own
 * folder or table at the start so that one input does not affect the next. Input that is merely
 * rejected is a normal result; only a broken rule or a failed set-up step ends the process.
 */
#include "FuzzTargets.h"

#include "main/database/SqLite.h"
#include "main/services/Zip.h"
#include "main/text/loadText.h"
#include "platform/Device.h"
#include "qev/MakePackage.h"
#include "records/ViewData.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {
// Both pointers are set during fuzzSetUp() and kept for the whole process, since the targets run
// many times on the same device.
QTemporaryDir *g_work = nullptr;
ViewData *g_data = nullptr;

// abort() ends the process by a signal, which a fuzzer records as a crash together with the input.
// As it never returns, callers need no error path of their own.
[[noreturn]] void broken(const char *what)
{
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A short write counts as failure. Empty input passes, because writing 0 bytes returns 0.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

void sql(QSqlDatabase &db, const QString &statement)
{
    QSqlQuery q(db);
    if (!q.exec(statement))
        broken("set-up statement failed");
}

// A device with the shipped schema, two languages and one learner.
void makeDevice()
{
    // HOME is set before the first database path is asked for.
    qputenv("HOME", QFile::encodeName(g_work->filePath(QStringLiteral("home"))));
    QDir().mkpath(SqLite::databaseFolder());
    {
        // The scope ends the handle's life before removeDatabase(), which must not be called while
        // the connection is in use.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("setup"));
        db.setDatabaseName(SqLite::databasePath());
        if (!db.open())
            broken("cannot make the database");
        QFile schema(QStringLiteral(TOLVINAR_SOURCE_DIR "/tools/content/schema.sql"));
        if (!schema.open(QIODevice::ReadOnly))
            broken("cannot read the schema");
        QString statements;
        // Comment lines are dropped before the split, as a semicolon in one would cut a statement
        // in two. The split knows no SQL, so the schema must keep semicolons out of string
        // literals, trailing comments and trigger bodies.
        for (const QString &line : QString::fromUtf8(schema.readAll()).split(u'\n'))
            if (!line.trimmed().startsWith(QStringLiteral("--")))
                statements += line + u'\n';
        for (const QString &statement : statements.split(u';'))
            if (!statement.trimmed().isEmpty())
                sql(db, statement);
        // These ids and names must agree with the records filled in below and with
        // fuzzWordPackage(): the ham values name the text folders, and the sortlang values with
        // lesson 7 make the expected key, tr + kr + 7 = trkr7.
        sql(db,
            QStringLiteral("INSERT INTO langs (id, show, ham, eng, levelcount, sortlang) VALUES "
                           "(1, 'Türkçe', 'turkce', 'Turkish', 0, 'tr'), "
                           "(2, 'Korece', 'korece', 'Korean', 1, 'kr')"));
        sql(db, QStringLiteral("INSERT INTO users (id, user, mainlang, learninglang, usertype, "
                               "isactive) VALUES (1, 'f', 1, 2, 'form', 1)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("setup"));

    g_data = new ViewData;
    UserObj user;
    user.id = 1;
    user.mainlang = 1;
    user.learninglang = 2;
    g_data->user = user;
    langObje korean;
    korean.id = 2;
    korean.ham = QStringLiteral("korece");
    korean.sortlang = QStringLiteral("kr");
    korean.levelcount = 1;
    g_data->learnl = korean;
    g_data->lessonNo = 7;
    g_data->mainFile = g_work->filePath(QStringLiteral("storage"));
}
} // namespace

void fuzzSetUp()
{
    // QCoreApplication keeps references to argc and argv, so they are static and outlive this
    // call.
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    // Small bounds keep each run fast; the checks are the same at any size.
    qputenv("TOLVINAR_UNPACKED_MAX_BYTES", "8388608");
    g_work = new QTemporaryDir;
    if (!g_work->isValid())
        broken("no work folder");
    makeDevice();
}

void fuzzUnpack(const uint8_t *data, size_t size)
{
    const QString box = g_work->filePath(QStringLiteral("box"));
    const QString target = box + QStringLiteral("/target");
    const QString archive = target + QStringLiteral("/file.zip");
    // Leftovers of the previous input would trip the checks below.
    QDir(box).removeRecursively();
    if (!writeFile(archive, bytesOf(data, size)))
        broken("cannot write the archive");
    // A file beside the target: the unpacking must never touch it.
    if (!writeFile(box + QStringLiteral("/outside"), "keep"))
        broken("cannot write the sentinel");

    Zip zip(target);
    int reports = 0;
    bool ok = false;
    // Both signals raise the same counter, so silence, a double report and success followed by
    // error all fail the check.
    QObject::connect(&zip, &Zip::success, [&] { ++reports, ok = true; });
    QObject::connect(&zip, &Zip::error, [&] { ++reports; });
    zip.unziple(archive);
    if (reports != 1)
        broken("unziple must report exactly once");

    // The listing is sorted by name, hence outside before target. Hidden and system entries are
    // included so that a stray dot file is noticed too.
    const QStringList beside =
        QDir(box).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    if (beside != QStringList{QStringLiteral("outside"), QStringLiteral("target")})
        broken("something was written beside the target");
    // An entry that overwrote the sentinel would leave the listing unchanged, so the contents are
    // compared as well.
    QFile sentinel(box + QStringLiteral("/outside"));
    if (!sentinel.open(QIODevice::ReadOnly) || sentinel.readAll() != "keep")
        broken("the file beside the target changed");
    if (QFileInfo::exists(target + u'/' + Zip::stagingName))
        broken("the staging folder stayed");
    const QStringList inside = QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                      QDir::Hidden | QDir::System);
    // After a failure the target must hold exactly the archive: no unpacked entry, and the archive
    // itself still there.
    if (!ok && inside != QStringList{QStringLiteral("file.zip")})
        broken("a failed unpacking left entries behind");
    if (ok && inside.contains(QStringLiteral("file.zip")) &&
        QFileInfo(archive).size() == qint64(size) && size > 0 && !QFileInfo(archive).isDir())
        ; // an archive may hold an entry named file.zip; nothing to check
    qint64 total = 0;
    for (QDirIterator it(target, QDir::Files | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        it.next();
        if (it.fileInfo().isSymLink())
            broken("a link was made");
        total += it.fileInfo().size();
    }
    // The number must match the limit set in fuzzSetUp(). The input size is added because a failed
    // unpacking leaves the archive in the target: a rejected 100-byte input gives a total of 100.
    if (total > 8388608 + qint64(size))
        broken("more was unpacked than the limit");
}

void fuzzLevelText(const uint8_t *data, size_t size)
{
    const QByteArray text = bytesOf(data, size);
    // No value is an accepted answer for bytes that cannot be decoded; the surrogate checks then
    // do not apply.
    const std::optional<QString> value = loadText::decodeVariable(text, QStringLiteral("yabanci"));
    // Decoding is a pure function of the bytes.
    if (value != loadText::decodeVariable(text, QStringLiteral("yabanci")))
        broken("decoding is not repeatable");
    // A text that decodes never holds a lone surrogate.
    if (value) {
        // The bounds are tested before the neighbour is read. D83D DE00 passes as a pair, while
        // D83D followed by a letter fails at the first unit.
        for (qsizetype i = 0; i < value->size(); ++i) {
            const QChar c = value->at(i);
            if (c.isHighSurrogate() &&
                (i + 1 >= value->size() || !value->at(i + 1).isLowSurrogate()))
                broken("lone high surrogate");
            if (c.isLowSurrogate() && (i == 0 || !value->at(i - 1).isHighSurrogate()))
                broken("lone low surrogate");
        }
    }
}

void fuzzWordPackage(const uint8_t *data, size_t size)
{
    const QByteArray input = bytesOf(data, size);
    // The first zero byte divides the input into the two languages' texts; later ones stay in the
    // second. Without a zero byte both languages get the same text.
    const qsizetype cut = input.indexOf('\0');
    const QByteArray mainText = cut < 0 ? input : input.first(cut);
    const QByteArray learningText = cut < 0 ? input : input.sliced(cut + 1);
    const QString texts = g_data->mainFile + QStringLiteral("/tavomobile/textler/");
    if (!writeFile(texts + QStringLiteral("turkce/7.txt"), mainText) ||
        !writeFile(texts + QStringLiteral("korece/7.txt"), learningText))
        broken("cannot write the texts");

    SqLite db;
    // Rows from the previous input would otherwise be counted as this one's.
    db.sqlExecute(QStringLiteral("DELETE FROM words"));
    // The QPointer becomes null when the build object is destroyed, which is how the loop learns
    // that it has ended. Nothing here deletes the object.
    QPointer<MakePackage> build = new MakePackage(g_data);
    for (int turn = 0; build && turn < 1000; ++turn) {
        QCoreApplication::processEvents();
        // processEvents() does not carry out deleteLater() when no event loop is running, so those
        // deletions are sent by hand. Without this the pointer could stay set until the 1000 turns
        // are used up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (build)
        broken("the build never ended");

    const QList<qevObject> rows = db.getWordsResult(*g_data);
    // Works out the expected entries from the same bytes, so the stored rows can be compared one
    // by one.
    auto entries = [](const QByteArray &text) {
        const std::optional<QString> v = loadText::decodeVariable(text, QStringLiteral("yabanci"));
        return v ? v->split(u'@') : QStringList();
    };
    const QStringList mainEntries = entries(mainText);
    const QStringList learningEntries = entries(learningText);
    // Both languages need 40 entries and any beyond that are ignored: 45 and 40 must give 40 rows,
    // 41 and 39 none.
    const bool buildable = mainEntries.size() >= 40 && learningEntries.size() >= 40;
    if (rows.size() != (buildable ? 40 : 0))
        broken("a package holds neither all nor none of its rows");
    // Rows must come back in order, with wordID 1 to 40. Indexing the entries stays in range,
    // because rows exist here only if both lists hold at least 40.
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].wordID != i + 1 || rows[i].successpoint != 0 ||
            rows[i].mainword != mainEntries[i] || rows[i].learningword != learningEntries[i] ||
            rows[i].wordlevel != QStringLiteral("trkr7"))
            broken("a row does not hold its entry");
    }
}
