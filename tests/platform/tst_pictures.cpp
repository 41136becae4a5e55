#include "TestMain.h"
#include "platform/ShippedPictures.h"

#include <QImage>
#include <QTest>

// The shipped pictures QML reads through "image://shipped/".
class PicturesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // What a screen shows is the image its file gives, whether it was
    // decoded ahead or is decoded on request, and a second request of a
    // picture decoded ahead decodes it again.
    void servedAsItsFileGivesIt_data()
    {
        QTest::addColumn<bool>("ahead");
        QTest::newRow("on request") << false;
        QTest::newRow("decoded ahead") << true;
    }
    void servedAsItsFileGivesIt()
    {
        QFETCH(bool, ahead);
        const QImage file(QStringLiteral(":/assets/Logo.png"));
        QVERIFY(!file.isNull());
        if (ahead)
            ShippedPictures::prepare(QStringLiteral("Logo"));
        ShippedPictures pictures;
        for (int request = 0; request < 2; ++request) {
            QSize size;
            const QImage served = pictures.requestImage(QStringLiteral("Logo"), &size, {});
            QCOMPARE(served.format(), file.format());
            QCOMPARE(served, file);
            QCOMPARE(size, file.size());
        }
    }

    void aNameWithoutPictureGivesNone()
    {
        ShippedPictures pictures;
        QSize size;
        QVERIFY(pictures.requestImage(QStringLiteral("NoSuchPicture"), &size, {}).isNull());
        QVERIFY(!size.isValid() || size.isEmpty());
    }
};

TOLVINAR_TEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
