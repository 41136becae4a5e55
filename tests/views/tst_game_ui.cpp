// The timed game and the result screen in the real window, offscreen, with
// screenshots in both locales and on a right-to-left learning language.
#include "../ui/UiDriver.h"
#include "Alerts/NextLevel.h"
#include "GamePictures.h"
#include "TestMain.h"
#include "component/WordKart.h"
#include "component/results.h"
#include "platform/Navigator.h"
#include "platform/Texts.h"
#include "tolvinar.h"
#include "views/ResultPage.h"
#include "views/giris.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(TolvinarPlugin)

using namespace gamefixture;

namespace {
constexpr int kWaitMs = 10000;

QString topName(const tolvinar &app)
{
    return app.navigator()->activeView()->viewName();
}

bool settled(QQuickWindow *window)
{
    QQuickItem *stack = UiDriver::find(window, QStringLiteral("stack"));
    return stack && !stack->property("busy").toBool();
}

bool waitFor(QQuickWindow *window, const QString &name)
{
    return QTest::qWaitFor([&] { return UiDriver::find(window, name) != nullptr; }, kWaitMs);
}

bool clickWhenReady(QQuickWindow *window, const QString &name)
{
    return QTest::qWaitFor([&] { return settled(window) && UiDriver::click(window, name); },
                           kWaitMs);
}

struct Learner {
    FreshDevice device;
    Level level;
};

// A learner on the level home of level 3, words with pictures.
void prepare(Learner &d, const QString &language, bool arabic)
{
    d.level.learning = arabic ? kArabic : kGerman;
    write(d.level);
    gamepictures::dress(d.level, d.device.storage() + QStringLiteral("/pictures"), arabic);
    QDir().mkpath(d.device.storage() + QStringLiteral("/tavomobile/sesler/") +
                    (arabic ? QStringLiteral("arapca") : QStringLiteral("almanca")));
    ::Device::setPreferredLanguages(QStringList{language});
    ::Device::setLanguageCode(language.left(2));
}
} // namespace

class GameUiTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        tolvinar::prepareApplication();
        qputenv("TOLVINAR_PROBE_URL", "http://127.0.0.1:1/");
        qputenv("TOLVINAR_BACKEND_URL", "http://127.0.0.1:1/parse");
    }
    void cleanup() { ::Device::resetOverrides(); }

    void resultScreen_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("arabic");
        QTest::newRow("tr") << "tr-TR" << false;
        QTest::newRow("en") << "en-US" << false;
        QTest::newRow("en-arabic") << "en-US" << true;
    }

    // From the level home to the result screen; a word's card, flipped to
    // its translation and closed.
    void resultScreen()
    {
        QFETCH(QString, language);
        QFETCH(bool, arabic);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        Learner d;
        d.level.points = {4, 3, 4, 0, 1, 4, 2, 4};
        d.level.levelpoint = 22;
        d.level.record = 560;
        prepare(d, language, arabic);
        tolvinar app;
        QVERIFY(app.start());
        QQuickWindow *window = app.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(topName(app), QStringLiteral("giris"));
        QVERIFY(clickWhenReady(window, QStringLiteral("btnResult")));
        QVERIFY(QTest::qWaitFor([&] { return topName(app) == QLatin1String("ResultPage"); }));
        QVERIFY(waitFor(window, QStringLiteral("word4")));
        QVERIFY(QTest::qWaitFor([&] { return settled(window); }, kWaitMs));
        QCOMPARE(UiDriver::find(window, QStringLiteral("lbllevelpoint"))->property("text").toString(),
                 QStringLiteral("22"));
        UiDriver::screenshot(window, QStringLiteral("result-") + tag);

        auto *page = qobject_cast<ResultPage *>(app.navigator()->activeView());
        QVERIFY(clickWhenReady(window, QStringLiteral("word1")));
        QVERIFY(page->wordList()->wordkartActive());
        QVERIFY(waitFor(window, QStringLiteral("translateit")));
        QVERIFY(QTest::qWaitFor([&] { return settled(window); }, kWaitMs));
        UiDriver::screenshot(window, QStringLiteral("wordcard-") + tag);
        QVERIFY(UiDriver::click(window, QStringLiteral("translateit")));
        QCOMPARE(page->wordList()->wordKart()->txt(),
                 QString::fromUtf8(gamepictures::words().at(0).turkish));
        UiDriver::screenshot(window, QStringLiteral("wordcard-translated-") + tag);
        QVERIFY(UiDriver::click(window, QStringLiteral("kapat")));
        QTRY_VERIFY(!page->wordList()->wordkartActive());
        QCOMPARE(page->opacity(), 1.0);
    }

    void completedLevel_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("tr") << "tr-TR";
        QTest::newRow("en") << "en-US";
    }

    // A level at full points: the pop-up over the results leads to the list.
    void completedLevel()
    {
        QFETCH(QString, language);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        Learner d;
        d.level.points = QList<int>(40, 4);
        d.level.levelpoint = 160;
        d.level.record = 1240;
        prepare(d, language, false);
        tolvinar app;
        QVERIFY(app.start());
        QQuickWindow *window = app.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(clickWhenReady(window, QStringLiteral("btnResult")));
        QVERIFY(waitFor(window, QStringLiteral("gotolesson")));
        QVERIFY(QTest::qWaitFor([&] { return settled(window); }, kWaitMs));
        UiDriver::screenshot(window, QStringLiteral("result-complete-") + tag);
        QVERIFY(clickWhenReady(window, QStringLiteral("gotolesson")));
        QVERIFY(QTest::qWaitFor([&] { return topName(app) == QLatin1String("Konular"); }, kWaitMs));
        QVERIFY(QTest::qWaitFor([&] { return settled(window); }, kWaitMs));
        UiDriver::screenshot(window, QStringLiteral("result-complete-list-") + tag);
    }
};

TOLVINAR_TEST_MAIN(GameUiTest)
#include "tst_game_ui.moc"
