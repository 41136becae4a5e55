// tolvinar-content --out DIR [--small] [--words-only]
// Builds the demo content server tree from data that Debian ships and the
// vector emoji packages that scripts/setup installs.

#include "ContentBuild.h"
#include "ContentData.h"
#include "Speech.h"
#include "VectorEmoji.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QRawFont>
#include <QStandardPaths>

#include <cstdio>
#include <cstring>

using namespace content;

namespace {

const char kCldrCommon[] = "/usr/share/unicode/cldr/common";
const char kEmojiTest[] = "/usr/share/unicode/emoji/emoji-test.txt";
const char kEmojiFont[] = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr int kSmallLevels = 2;

// Returns the exit code, so that main can report and leave in one statement.
int failWith(const QString &message)
{
    std::fprintf(stderr, "tolvinar-content: %s\n", qPrintable(message));
    return 1;
}

} // namespace

// The pictures, font, plan and schema are loaded and checked before anything is written, so a
// missing source ends the run with exit code 1 before the build starts.
int main(int argc, char **argv)
{
    // A speech worker of a running build (see Speech.h): no GUI, no parsing.
    if (argc == 3 && std::strcmp(argv[1], "--speak-jobs") == 0)
        return speakWorker(QString::fromLocal8Bit(argv[2]));

    // Pictures are drawn without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must come after the platform is chosen above, since the constructor reads it, and before
    // QRawFont, which needs a running QGuiApplication.
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("tolvinar-content"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Builds the demo content server tree (database, texts, pictures, sounds)."));
    parser.addHelpOption();
    const QCommandLineOption outOption(QStringLiteral("out"),
                                       QStringLiteral("Folder to build the tree in."),
                                       QStringLiteral("DIR"));
    const QCommandLineOption smallOption(
        QStringLiteral("small"),
        QStringLiteral("Only %1 levels in a few languages, for tests.").arg(kSmallLevels));
    const QCommandLineOption wordsOption(
        QStringLiteral("words-only"),
        QStringLiteral("Write only the word lists (DIR/words) and the level list, no packages."));
    // The default folder is compiled in through CONTENT_PICTURE_PACKAGES.
    const QCommandLineOption picturesOption(
        QStringLiteral("pictures-from"),
        QStringLiteral("Folder holding the @iconify-json packages (default: the npm install "
                       "next to the builder's sources)."),
        QStringLiteral("DIR"), QStringLiteral(CONTENT_PICTURE_PACKAGES));
    parser.addOption(outOption);
    parser.addOption(smallOption);
    parser.addOption(wordsOption);
    parser.addOption(picturesOption);
    // Ends the program by itself for --help and for unknown options.
    parser.process(app);
    if (!parser.isSet(outOption))
        return failWith(QStringLiteral("--out DIR is required"));
    const bool small = parser.isSet(smallOption);

    // The probe's functions refer to this object and the build options point to it, so it has to
    // outlive both.
    VectorEmoji vectors;
    QString vectorError;
    if (!vectors.load(parser.value(picturesOption), &vectorError))
        return failWith(vectorError);

    const QString fontPath = QString::fromLatin1(kEmojiFont);
    if (!QFile::exists(fontPath))
        return failWith(
            QStringLiteral("%1 missing (Debian package fonts-noto-color-emoji)").arg(fontPath));
    const QRawFont font(fontPath, 109);
    if (!font.isValid())
        return failWith(QStringLiteral("cannot load %1").arg(fontPath));

    QString error;
    PictureProbe probe;
    // The vector sets are asked first. The font can stand in only for a single code point, because
    // supportsCharacter says nothing about whether a sequence joins into one picture. The key has
    // no U+FE0F, so U+2764 U+FE0F counts as one code point, while U+1F9D1 U+200D U+2695 is refused
    // unless a vector set has it.
    probe.drawable = [&](const Emoji &e) {
        if (vectors.has(e))
            return true;
        const QList<uint> cps = e.key.toUcs4();
        return cps.size() == 1 && font.supportsCharacter(cps.first());
    };
    // Draws from the vector sets alone; the font is not asked.
    probe.thumbnail = [&](const Emoji &e) { return thumbnail(vectors.svgFor(e)); };
    const Plan plan = makePlan({QString::fromLatin1(kCldrCommon), QString::fromLatin1(kEmojiTest)},
                               probe, &error);
    // A failure shows only in the error text, so this test comes before the plan is used.
    if (!error.isEmpty())
        return failWith(error);
    // Sources that read well can still yield too few words for one level, and that sets no error
    // text.
    if (plan.levels.isEmpty())
        return failWith(QStringLiteral("no full level of words"));

    BuildOptions options;
    options.outDir = parser.value(outOption);
    options.fontPath = fontPath;
    options.vectors = &vectors;
    options.vectorIdentity = vectors.identity();
    // A path starting with ":/" is a Qt resource inside the program, so no file has to be
    // installed for it.
    QFile schema(QStringLiteral(":/content/schema.sql"));
    if (!schema.open(QIODevice::ReadOnly))
        return failWith(QStringLiteral("schema missing from the program"));
    options.schemaSql = QString::fromUtf8(schema.readAll());
    // Languages are narrowed only after the plan is made, so --small leaves the choice of words
    // alone. The order of the plan is kept.
    for (const Language &l : plan.languages)
        if (!small || smallLanguageHams().contains(l.ham))
            options.languages.append(l);
    options.levelCount = small ? kSmallLevels : int(plan.levels.size());

    // Leaves before the kakasi test, since word lists need no speech.
    if (parser.isSet(wordsOption)) {
        const QString dir = options.outDir + QStringLiteral("/words");
        if (!writeWordLists(plan, options.languages, options.levelCount, dir))
            return failWith(QStringLiteral("cannot write %1").arg(dir));
        std::printf("content: word lists of %d levels in %s\n", options.levelCount,
                    qPrintable(dir));
        return 0;
    }
    // speakAll runs kakasi for jobs marked toKana. Looking for it here stops the run before any
    // building, and a selection without such a language does not need it at all.
    for (const Language &l : options.languages)
        if (l.toKana && QStandardPaths::findExecutable(QStringLiteral("kakasi")).isEmpty())
            return failWith(QStringLiteral("kakasi not found (Debian package kakasi)"));

    QStringList names;
    for (const Language &l : options.languages)
        names.append(l.eng);
    // Qt's sizes vary with the platform, so they are widened to match %lld.
    std::printf("content: %lld levels of %d words in each of %lld languages: %s\n",
                qlonglong(options.levelCount), kWordsPerLevel, qlonglong(options.languages.size()),
                qPrintable(names.join(u' ')));
    // Levels count from 1 and the list from 0, so level 1 is plan.levels[0].
    for (int n = 1; n <= options.levelCount; ++n)
        std::printf("  level %d: %s / %s\n", n, qPrintable(plan.levels[n - 1].title),
                    qPrintable(plan.levels[n - 1].titleEn));
    if (!plan.leftOut.isEmpty())
        std::printf("content: left out (no CLDR names): %s\n", qPrintable(plan.leftOut.join(u' ')));
    // Speech workers write to the same standard output. When that is a file or a pipe the text
    // above would still sit in the buffer and could come out after theirs.
    std::fflush(stdout);

    const BuildResult result = build(plan, options);
    // The build can return several errors; each is printed, and a single one is enough for exit
    // code 1.
    for (const QString &e : result.errors)
        std::fprintf(stderr, "tolvinar-content: %s\n", qPrintable(e));
    return result.errors.isEmpty() ? 0 : 1;
}
