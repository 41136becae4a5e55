// tolvinar-content --out DIR [--small]
// Builds the demo content server tree from data that Debian ships.

#include "ContentBuild.h"
#include "ContentData.h"

#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QRawFont>
#include <QStandardPaths>

#include <cstdio>

using namespace content;

namespace {

const char kCldrCommon[] = "/usr/share/unicode/cldr/common";
const char kEmojiTest[] = "/usr/share/unicode/emoji/emoji-test.txt";
const char kEmojiFont[] = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
constexpr int kSmallLevels = 2;

int failWith(const QString &message)
{
    std::fprintf(stderr, "tolvinar-content: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    // Pictures are drawn without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
    parser.addOption(outOption);
    parser.addOption(smallOption);
    parser.process(app);
    if (!parser.isSet(outOption))
        return failWith(QStringLiteral("--out DIR is required"));
    const bool small = parser.isSet(smallOption);

    const QString fontPath = QString::fromLatin1(kEmojiFont);
    if (!QFile::exists(fontPath))
        return failWith(
            QStringLiteral("%1 missing (Debian package fonts-noto-color-emoji)").arg(fontPath));
    const QRawFont font(fontPath, 109);
    if (!font.isValid())
        return failWith(QStringLiteral("cannot load %1").arg(fontPath));

    QString error;
    const Plan plan = makePlan(
        {QString::fromLatin1(kCldrCommon), QString::fromLatin1(kEmojiTest)},
        [&font](char32_t cp) { return font.supportsCharacter(uint(cp)); }, &error);
    if (!error.isEmpty())
        return failWith(error);
    if (plan.levels.isEmpty())
        return failWith(QStringLiteral("no full level of words"));

    BuildOptions options;
    options.outDir = parser.value(outOption);
    options.fontPath = fontPath;
    QFile schema(QStringLiteral(":/content/schema.sql"));
    if (!schema.open(QIODevice::ReadOnly))
        return failWith(QStringLiteral("schema missing from the program"));
    options.schemaSql = QString::fromUtf8(schema.readAll());
    for (const Language &l : plan.languages)
        if (!small || smallLanguageHams().contains(l.ham))
            options.languages.append(l);
    options.levelCount = small ? kSmallLevels : int(plan.levels.size());

    QStringList tools = {QStringLiteral("espeak-ng"), QStringLiteral("lame")};
    for (const Language &l : options.languages)
        if (l.toKana && !tools.contains(QStringLiteral("kakasi")))
            tools.append(QStringLiteral("kakasi"));
    for (const QString &t : tools)
        if (QStandardPaths::findExecutable(t).isEmpty())
            return failWith(QStringLiteral("%1 not found (Debian package of that name)").arg(t));

    QStringList names;
    for (const Language &l : options.languages)
        names.append(l.eng);
    std::printf("content: %lld levels of %d words, languages: %s\n", qlonglong(options.levelCount),
                kWordsPerLevel, qPrintable(names.join(u' ')));
    if (!plan.leftOut.isEmpty())
        std::printf("content: left out (no CLDR names): %s\n", qPrintable(plan.leftOut.join(u' ')));
    std::fflush(stdout);

    const BuildResult result = build(plan, options);
    for (const QString &e : result.errors)
        std::fprintf(stderr, "tolvinar-content: %s\n", qPrintable(e));
    return result.errors.isEmpty() ? 0 : 1;
}
