#include "FreshDevice.h"
#include "TestMain.h"
#include "main/services/Zip.h"
#include "platform/Fonts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>
#include <QUrl>

// Runs with fontconfig pointed at an empty configuration: the only fonts are
// the ones that ship inside the application.
namespace {

const QString kTree = QStringLiteral(TOLVINAR_BINARY_DIR "/test-output/content-small/mobile");

// Every word of every level of one learning language in the content tree.
QStringList contentWords(const QString &scratch, const QString &ham)
{
    const QString target = scratch + u'/' + ham;
    QDir().mkpath(target);
    // The unpacker deletes its archive: give it a copy.
    const QString copy = target + QStringLiteral("/copy.zip");
    QFile::copy(kTree + QStringLiteral("/textler/") + ham + QStringLiteral(".zip"), copy);
    Zip(target).unziple(copy);
    QStringList words;
    QDirIterator it(target, {QStringLiteral("*.txt")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString body = QString::fromUtf8(f.readAll()).section(u'=', 1);
        for (const QString &entry : body.split(u'@'))
            words << QUrl::fromPercentEncoding(entry.toUtf8());
    }
    return words;
}

// The words whose layout in the family shows a box (the font's glyph 0) or
// takes a glyph from a font that does not ship with the application.
QStringList badWords(const QStringList &words, const QString &family)
{
    QStringList bad;
    QFont font(family);
    font.setPixelSize(32);
    for (const QString &word : words) {
        QTextLayout layout(word, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun &run : layout.glyphRuns()) {
            const QString used = run.rawFont().familyName();
            const bool ours = used == u"gulim" || used.startsWith(u"arabicFont");
            if (!ours || run.glyphIndexes().contains(0)) {
                bad << QStringLiteral("%1 (%2)").arg(word, used);
                break;
            }
        }
    }
    return bad;
}

} // namespace

class FontsTest : public QObject {
    Q_OBJECT

    FreshDevice m_device;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QFileInfo::exists(kTree + QStringLiteral("/textler/korece.zip")),
                 "run the content_small fixture first");
        Fonts::install();
        const QStringList families = QFontDatabase::families();
        // The system's fonts are out of sight...
        for (const char *system :
             {"Noto Sans", "Noto Sans CJK KR", "Noto Sans Arabic", "DejaVu Sans"})
            QVERIFY2(!families.contains(QString::fromLatin1(system)), system);
        // ...and the application's own are there.
        QVERIFY(families.contains(QStringLiteral("arabicFont")));
        QVERIFY(families.contains(QStringLiteral("gulim")));
    }

    void noBoxes_data()
    {
        QTest::addColumn<QString>("ham");
        QTest::addColumn<QString>("family");
        for (const char *ham :
             {"turkce", "ingilizce", "almanca", "arapca", "ibranice", "japonca", "cince"})
            QTest::newRow(ham) << QString::fromLatin1(ham) << QStringLiteral("arabicFont");
        QTest::newRow("korece") << QStringLiteral("korece") << QStringLiteral("gulim");
    }

    // Every word of the demo content in the family its exercises use.
    void noBoxes()
    {
        QFETCH(QString, ham);
        QFETCH(QString, family);
        const QStringList words = contentWords(m_device.storage() + QStringLiteral("/t"), ham);
        QVERIFY(words.size() >= 40);
        const QStringList bad = badWords(words, family);
        QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QStringLiteral(", "))));
    }

    // Scripts of the languages the small content leaves out, and a word of
    // each script in the other family, as a Korean learner's words may mix.
    void otherScripts()
    {
        QCOMPARE(badWords({QStringLiteral("Достопримечательность"),
                           QStringLiteral("Τηλεπικοινωνίες"), QStringLiteral("Şeftali ğüşiöç"),
                           QStringLiteral("Żółć"), QStringLiteral("Ærø Ålesund")},
                          QStringLiteral("arabicFont")),
                 QStringList());
        QCOMPARE(badWords({QStringLiteral("아이스크림"), QStringLiteral("ice cream 3")},
                          QStringLiteral("gulim")),
                 QStringList());
    }
};

TOLVINAR_TEST_MAIN(FontsTest)
#include "tst_fonts.moc"
