/*
 * Checks how a named variable is read from URL-encoded text, first on raw bytes and then through a
 * loader that reads a file. The decoding rows call the static decoder directly, so they need
 * neither a file nor an event loop. The loader tests write their bytes to a file in a temporary
 * directory, create the loader on its path and run the event loop until it has delivered or given
 * up. A usable file gives one success signal and its value, an unusable one gives no signal and
 * empty data.
 */
#include "TestMain.h"
#include "main/text/loadText.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Test-data columns store their values by meta-type, so the optional needs one to serve as a
// column.
Q_DECLARE_METATYPE(std::optional<QString>)

class LoadTextTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Each call overwrites the same 1.txt, so a test can rely only on the file it wrote last. The
    // bytes are flushed when f is destroyed on return, before a caller opens the path.
    QString write(const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("1.txt"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
        f.write(bytes);
        return path;
    }

private Q_SLOTS:
    void decode_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<std::optional<QString>>("value");
        // Even v("") holds a value, an empty string, which compares unequal to none: a variable
        // that is present but empty differs from one that is absent.
        auto v = [](const char *s) { return std::optional<QString>(QString::fromUtf8(s)); };
        const std::optional<QString> none;
        QTest::newRow("plain") << QByteArray("yabanci=ev@okul") << v("ev@okul");
        QTest::newRow("percent UTF-8")
            << QByteArray("yabanci=%ED%95%99%EA%B5%90@bah%C3%A7e") << v("학교@bahçe");
        QTest::newRow("raw UTF-8") << QByteArray("yabanci=학교@bahçe") << v("학교@bahçe");
        QTest::newRow("plus is a space, %2B a plus")
            << QByteArray("yabanci=good+morning@C%2B%2B") << v("good morning@C++");
        QTest::newRow("spaces kept") << QByteArray("yabanci=%20a%20@b%20") << v(" a @b ");
        // The text is split at & and = before escapes are decoded, so %26 and %3D stay inside the
        // value.
        QTest::newRow("among others")
            << QByteArray("ana=x&yabanci=a%26b%3Dc@d&son=y") << v("a&b=c@d");
        QTest::newRow("first of two") << QByteArray("yabanci=a&yabanci=b") << v("a");
        QTest::newRow("equals in value") << QByteArray("yabanci=a=b") << v("a=b");
        // %63 is the letter c: names are decoded before they are compared.
        QTest::newRow("encoded name") << QByteArray("yaban%63i=a") << v("a");
        QTest::newRow("empty value") << QByteArray("yabanci=") << v("");
        // U+FEFF is kept wherever it stands, so a leading one is part of the first name.
        QTest::newRow("FEFF before the first name") << QByteArray("\xEF\xBB\xBFyabanci=a") << none;
        QTest::newRow("FEFF leading a later name") << QByteArray("x=1&%EF%BB%BFyabanci=a") << none;
        // The literal is broken before b because \xBF would otherwise take it in as another hex
        // digit. The expected value is wrapped explicitly, as a row accepts only the column's
        // exact type.
        QTest::newRow("FEFF leading a value")
            << QByteArray("yabanci=%EF%BB%BFa@\xEF\xBB\xBF"
                          "b")
            << std::optional<QString>(QStringLiteral(u"\uFEFFa@\uFEFFb"));
        // The name must match whole; yabancilar merely begins with it.
        QTest::newRow("missing") << QByteArray("yabancilar=a&ana=b") << none;
        QTest::newRow("empty file") << QByteArray() << none;
        QTest::newRow("short escape") << QByteArray("yabanci=a%4") << none;
        QTest::newRow("bad escape") << QByteArray("yabanci=a%zz") << none;
        // A malformed escape in another variable voids the entire text, even though yabanci itself
        // is readable.
        QTest::newRow("bad escape elsewhere") << QByteArray("yabanci=a&x=%G1") << none;
        QTest::newRow("encoded non-UTF-8") << QByteArray("yabanci=a%FF") << none;
        QTest::newRow("raw non-UTF-8") << QByteArray("yabanci=a\xFF") << none;
    }

    void decode()
    {
        QFETCH(QByteArray, text);
        QFETCH(std::optional<QString>, value);
        QCOMPARE(loadText::decodeVariable(text, QStringLiteral("yabanci")), value);
    }

    void deliversOnALaterTurn()
    {
        loadText loader(write("yabanci=%C3%A7ay@su"));
        QSignalSpy spy(&loader, &loadText::success);
        QCOMPARE(spy.count(), 0); // a listener connected after creation still hears it
        QVERIFY(loader.getData().isEmpty());
        QVERIFY(spy.wait(2000));
        QCOMPARE(loader.getData(), QStringLiteral("çay@su"));
        // Passes when the 20 ms run out without a second signal.
        QVERIFY(!QTest::qWaitFor([&] { return spy.count() > 1; }, 20));
    }

    // Files saved by common editors open with a byte-order mark; only that
    // one mark is skipped, text after it is read as it stands.
    void byteOrderMarkOpeningTheFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("value"); // empty: no "success"
        QTest::newRow("mark") << QByteArray("\xEF\xBB\xBFyabanci=ev@okul")
                              << QStringLiteral("ev@okul");
        QTest::newRow("mark, then a value opening with U+FEFF")
            << QByteArray("\xEF\xBB\xBFyabanci=\xEF\xBB\xBF"
                          "a")
            << QStringLiteral(u"\uFEFFa");
        QTest::newRow("two marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFyabanci=a") << QString();
        // The mark is recognised only as raw bytes; written as escapes it decodes into the name,
        // which then no longer matches.
        QTest::newRow("encoded mark") << QByteArray("%EF%BB%BFyabanci=a") << QString();
    }

    void byteOrderMarkOpeningTheFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, value);
        loadText loader(write(file));
        QSignalSpy spy(&loader, &loadText::success);
        // Waits for the attempt, not the signal, since some rows expect no signal.
        QVERIFY(QTest::qWaitFor([&] { return loader.attempted(); }, 2000));
        QCOMPARE(spy.count(), value.isEmpty() ? 0 : 1);
        QCOMPARE(loader.getData(), value);
    }

    void noEventWhenUnusable_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << m_dir.filePath(QStringLiteral("none.txt"));
        QTest::newRow("a folder") << m_dir.path();
        // An empty path tells the test to write its own file.
        QTest::newRow("undecodable") << QString();
    }

    void noEventWhenUnusable()
    {
        QFETCH(QString, path);
        // A lone % lacks its two hex digits, so the file opens but its text cannot be decoded.
        if (path.isEmpty())
            path = write("yabanci=%");
        loadText loader(path);
        QSignalSpy spy(&loader, &loadText::success);
        QVERIFY(QTest::qWaitFor([&] { return loader.attempted(); }, 2000));
        // Allows another 20 ms for a success signal arriving after the attempt is over.
        QVERIFY(!QTest::qWaitFor([&] { return spy.count() > 0; }, 20));
        QVERIFY(!loader.loaded());
        QVERIFY(loader.getData().isEmpty());
    }
};

TOLVINAR_TEST_MAIN(LoadTextTest)
#include "tst_loadtext.moc"
