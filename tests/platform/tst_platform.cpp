/*
 * Drives the navigator, view menus, text bundles, module loading and settings without a window.
 * Navigation cases give a Navigator a factory for its first view and a HeadlessHost, push further
 * views that share the session's ViewData, then read the depth, the active view and whether the
 * host was asked to quit. Back goes to the view on top first, and the navigator pops or quits when
 * that view leaves the key alone. Locale, environment and library paths belong to the whole
 * process, so the order of setting, reading and restoring them matters.
 */
#include "TestMain.h"
#include "main/sound/SoundPlayer.h"
#include "platform/Modules.h"
#include "platform/Navigator.h"
#include "platform/Settings.h"
#include "platform/Texts.h"
#include "platform/UiHost.h"
#include "records/ViewData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
class Plain : public View {
    Q_OBJECT
public:
    using View::View;
};

// Handles the back key itself (as the level list does) and has a menu.
class Quitting : public View {
    Q_OBJECT
public:
    using View::View;
    // Starts at -1 because 0 is a valid entry index.
    int chosen = -1;
    bool backKeyPressed() override
    {
        // The one use of navigator() here, so viewMenu can build this view outside a navigator as
        // long as it sends no back key.
        navigator()->quit();
        return true;
    }
    // Two entries make 0 and 1 the valid indexes; viewMenu picks 1, then tries 5.
    QStringList menuLabels() const override { return {QStringLiteral("a"), QStringLiteral("b")}; }

protected:
    void onMenuEntry(int index) override { chosen = index; }
};
} // namespace

class PlatformTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The stack grows to three views. The first back pops the top one, leaving two; the second
    // reaches Quitting, which keeps the depth at two.
    void backKeyPopsOrLetsTheViewDecide()
    {
        HeadlessHost host;
        Navigator nav([] { return new Plain(); }, &host);
        nav.start();
        ViewData *data = nav.newSession();
        auto *second = nav.push<Quitting>(data);
        auto *third = nav.push<Plain>(data, Transition::FlipDown);
        QCOMPARE(host.lastTransition(), Transition::FlipDown);
        QVERIFY(third->creationCompleted());
        QCOMPARE(third->data, second->data); // the same object, never a copy

        // A QPointer turns null when its object is destroyed, which shows the deletion without
        // touching freed memory. That happens after back() returns, so the check below has to run
        // the event loop.
        QPointer<View> gone(third);
        nav.back();
        QCOMPARE(nav.activeView(), second);
        QTRY_VERIFY(!gone); // dropped once its handlers have returned

        nav.back(); // handled by the view: it quits, nothing is popped
        QCOMPARE(nav.depth(), 2);
        QVERIFY(host.quitRequested());
    }

    // With a depth of 1 there is nothing to go back to: the view stays on the stack and the key
    // becomes a quit request.
    void backKeyOnTheFirstViewQuits()
    {
        HeadlessHost host;
        Navigator nav([] { return new Plain(); }, &host);
        nav.start();
        nav.back();
        QCOMPARE(nav.depth(), 1);
        QVERIFY(host.quitRequested());
    }

    void returnToFirstViewMakesItAnew()
    {
        HeadlessHost host;
        // Counts factory calls: start() makes the first view, and popToFirstView() makes the
        // second instead of uncovering the old one.
        int made = 0;
        Navigator nav(
            [&] {
                ++made;
                return new Plain();
            },
            &host);
        nav.start();
        QPointer<View> first = nav.activeView();
        nav.push<Plain>(nav.newSession());
        nav.push<Plain>(nav.session());
        nav.popToFirstView();
        QCOMPARE(nav.depth(), 1);
        QCOMPARE(made, 2);
        // The session ends with the views that used it, so a later push needs newSession() again.
        QVERIFY(!nav.session());
        QTRY_VERIFY(!first);
    }

    void viewMenu()
    {
        Quitting view;
        QSignalSpy changed(&view, &View::menuChanged);
        view.openViewMenu();
        QVERIFY(view.menuOpen());
        view.chooseMenuEntry(1);
        QVERIFY(!view.menuOpen()); // closed before the entry acts
        QCOMPARE(view.chosen, 1);
        // Index 5 is past the two labels, so the earlier choice of 1 has to survive.
        view.chooseMenuEntry(5);
        QCOMPARE(view.chosen, 1);
        Plain empty;
        empty.openViewMenu(); // no entries: nothing opens
        QVERIFY(!empty.menuOpen());
    }

    void placeholders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("filled");
        QTest::newRow("one") << "Level {0} is open" << QStringList{"12"} << "Level 12 is open";
        QTest::newRow("order") << "{1} / {0}" << QStringList{"a", "b"} << "b / a";
        QTest::newRow("twice") << "{0}{0}" << QStringList{"x"} << "xx";
        // A placeholder whose index has no argument stays as written: with one argument, {0} is
        // filled and {1} is left.
        QTest::newRow("missing arg") << "{0} {1}" << QStringList{"x"} << "x {1}";
    }

    void placeholders()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, args);
        QFETCH(QString, filled);
        QCOMPARE(Texts::fill(text, args), filled);
    }

    void bundlesPerLocale()
    {
        // The locale is shared by all lookups, so it is set before each pair of reads; en_US stays
        // in force afterwards.
        QVERIFY(Texts::setLocale(QStringLiteral("tr_TR")));
        QCOMPARE(Texts::button("RETRY"), QStringLiteral("Yeniden dene"));
        QVERIFY(Texts::setLocale(QStringLiteral("en_US")));
        QCOMPARE(Texts::button("RETRY"), QStringLiteral("Try again"));
        // An unknown key comes back as its own text, not as an empty string.
        QCOMPARE(Texts::alert("NO_SUCH_KEY"), QStringLiteral("NO_SUCH_KEY"));
    }

    // What lies under the module's name next to the executable and in a
    // library folder (as the build's own executables have it): the real
    // module, a file that is no module, or nothing.
    void moduleLookup_data()
    {
        QTest::addColumn<QString>("beside");
        QTest::addColumn<QString>("built");
        QTest::addColumn<bool>("loads");
        QTest::newRow("in the build only") << "none"
                                           << "module" << true;
        QTest::newRow("moved: beside the executable only") << "module"
                                                           << "none" << true;
        // A file that fails to load must not end the search: the library folder is still tried.
        QTest::newRow("broken beside, whole in the build") << "junk"
                                                           << "module" << true;
        QTest::newRow("nowhere") << "none"
                                 << "none" << false;
        QTest::newRow("no module") << "none"
                                   << "junk" << false;
    }
    void moduleLookup()
    {
        QFETCH(QString, beside);
        QFETCH(QString, built);
        QFETCH(bool, loads);
        const QString module = QStringLiteral(TEST_SOUND_MODULE);
        // The row's tag goes into the file name, so no row can pick up a module that an earlier
        // one placed or loaded.
        const QString name = QStringLiteral("libtolvinar_lookup_%1.so")
                                 .arg(QString::fromLatin1(QTest::currentDataTag()))
                                 .remove(QRegularExpression(QStringLiteral("[^a-z]")));
        QTemporaryDir build;
        const auto place = [&](const QString &what, const QString &path) {
            if (what == QLatin1String("module"))
                QVERIFY(QFile::copy(module, path));
            else if (what == QLatin1String("junk")) {
                QFile f(path);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("not a module");
            }
        };
        const QString besidePath = QDir(QCoreApplication::applicationDirPath()).filePath(name);
        const QString buildPath = build.filePath(name);
        // QFile::copy does not overwrite, and a leftover file would also spoil the rows that
        // expect nothing beside the executable.
        QFile::remove(besidePath);
        place(beside, besidePath);
        place(built, buildPath);
        // Registered before the load, since Qt Test fails a case whose expected message never
        // arrives.
        if (!loads)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("module .* cannot be loaded")));
        QCoreApplication::addLibraryPath(build.path());
        auto *factory = loadModule<SoundPlayerFactory>(name);
        QCoreApplication::removeLibraryPath(build.path());
        // Cleaned up before the comparison, because a failing QCOMPARE returns at once and would
        // leave the file behind.
        QFile::remove(besidePath);
        QCOMPARE(factory != nullptr, loads);
    }

    void settingsOverride()
    {
        // Given without a final slash, the address gains one, so relative paths can be appended to
        // it.
        qputenv("TOLVINAR_CONTENT_URL", "http://example.test/base");
        QCOMPARE(Settings::contentUrl(), QStringLiteral("http://example.test/base/"));
        qunsetenv("TOLVINAR_CONTENT_URL");
        QCOMPARE(Settings::contentUrl(), QStringLiteral("http://127.0.0.1:8765/"));
        // Text that is no number falls back to port 80 instead of giving 0.
        qputenv("TOLVINAR_CHAT_PORT", "not a port");
        QCOMPARE(Settings::chatPort(), 80);
        qputenv("TOLVINAR_CHAT_PORT", "5222");
        QCOMPARE(Settings::chatPort(), 5222);
        qunsetenv("TOLVINAR_CHAT_PORT");
        QCOMPARE(Settings::appId(), QStringLiteral("org.tolvinar.global"));
    }
};

TOLVINAR_TEST_MAIN(PlatformTest)
#include "tst_platform.moc"
