/*
 * Checks the ogrenme card on a headless host: the text style chosen by word length, the switch
 * between the two words, and the signals that end a slide.
 */
#include "TestMain.h"
#include "component/testler/ogrenme.h"
#include "platform/UiHost.h"

#include <QSignalSpy>
#include <QTest>

class OgrenmeTest : public QObject {
    Q_OBJECT

    HeadlessHost m_host;

    // The item is filled before the card is shown. The card is a child of the test object, which
    // deletes it at the end.
    ogrenme *card(const QString &learning, const QString &main)
    {
        auto *c = new ogrenme(this);
        c->item.learningword = learning;
        c->item.mainword = main;
        c->item.img = QStringLiteral("/content/resimler/3/1.jpg");
        m_host.showComponent(c, nullptr);
        return c;
    }

private Q_SLOTS:
    void sizeStyle_data()
    {
        // The rows sit on both sides of each limit. Exactly 20 characters gets popquizfont, like
        // 40 and more, while 21 to 39 gets bigfont.
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("style");
        QTest::newRow("1") << 1 << "verybigfont";
        QTest::newRow("19") << 19 << "verybigfont";
        QTest::newRow("20") << 20 << "popquizfont";
        QTest::newRow("21") << 21 << "bigfont";
        QTest::newRow("39") << 39 << "bigfont";
        QTest::newRow("40") << 40 << "popquizfont";
        QTest::newRow("120") << 120 << "popquizfont";
    }

    void sizeStyle()
    {
        QFETCH(int, length);
        QFETCH(QString, style);
        ogrenme *c = card(QString(length, u'a'), QStringLiteral("x"));
        QCOMPARE(c->txtStyle(), style);
        QCOMPARE(c->txt(), QString(length, u'a'));
    }

    // Translate shows the main word and back; the size style stays the learning word's.
    void translateKeepsTheStyle()
    {
        // "Hund" has 4 characters and gives verybigfont; the main word, at over 40, would give
        // popquizfont if the style followed the text shown.
        ogrenme *c = card(QStringLiteral("Hund"),
                          QStringLiteral("a main-language word far longer than forty characters"));
        QCOMPARE(c->imaj(), QUrl::fromLocalFile(QStringLiteral("/content/resimler/3/1.jpg")));
        QVERIFY(c->trans());
        c->translateit_clickHandler();
        QCOMPARE(c->txt(), c->item.mainword);
        QVERIFY(!c->trans());
        QCOMPARE(c->txtStyle(), QStringLiteral("verybigfont"));
        c->translateit_clickHandler();
        QCOMPARE(c->txt(), QStringLiteral("Hund"));
        QVERIFY(c->trans());
    }

    // Each slide reports its own end once.
    void moves()
    {
        ogrenme *c = card(QStringLiteral("Hund"), QStringLiteral("köpek"));
        QSignalSpy in(c, &ogrenme::slidInEnded);
        QSignalSpy out(c, &ogrenme::slidOutEnded);
        c->slideIn();
        // Called by hand in place of a finished animation. The second call finds no slide under
        // way and must report nothing.
        c->moveEnded();
        c->moveEnded();
        QCOMPARE(in.size(), 1);
        c->slideOut();
        c->moveEnded();
        QCOMPARE(out.size(), 1);
        // The end of the slide out must not be reported as another slide in.
        QCOMPARE(in.size(), 1);
    }
};

TOLVINAR_TEST_MAIN(OgrenmeTest)
#include "tst_ogrenme.moc"
