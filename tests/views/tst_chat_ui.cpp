/*
 * Drives the chat room end to end: a real window clicked and typed into, with further learners as
 * bare views joining the same room from the same process. Each test writes a new device's
 * database, starts the app, reaches the chat from the level home and then compares what the window
 * shows with what the others sent. The chat answers asynchronously, so nearly every step polls for
 * a user count, a line count or a status label before the next one. The environment variables
 * loaded at the start are shared by the whole process, so a test that changes one has to put it
 * back.
 */
#include "../main/network/tst_chat_env.h"
#include "FreshDevice.h"
#include "ShippedDatabase.h"
#include "TestMain.h"
#include "UiDriver.h"
#include "main/database/SqLite.h"
#include "platform/Device.h"
#include "platform/Navigator.h"
#include "records/ViewData.h"
#include "tolvinar.h"
#include "views/chatWithOthers.h"

#include <QDir>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

// A statically linked QML module is dropped by the linker unless something refers to it; this
// reference keeps its types available.
Q_IMPORT_QML_PLUGIN(TolvinarPlugin)

namespace {
// The learner of the window: an e-mail account, on the back-end too, whose
// level home is the first screen.
void prepareDevice(const FreshDevice &device, const QString &language)
{
    // The tables have to exist before the inserts below can run.
    QVERIFY(writeShippedDatabase(SqLite::databasePath(), sampleLangs()));
    const QString objectId =
        makeChatAccount(QStringLiteral("Ayşe Yılmaz"), QStringLiteral("ayse@example.org"));
    QVERIFY(!objectId.isEmpty());
    // The date column carries the back-end's object id, not a date; Other fills user.date from the
    // same call. Id 4 and learning language 3 must match the userlevels row that follows.
    execSql(QStringLiteral("INSERT INTO users (id, user, email, date, mainlang, learninglang, "
                           "usertype, isactive) VALUES (4, 'Ayşe Yılmaz', 'ayse@example.org', "
                           "'%1', 1, 3, 'form', 1)")
                .arg(objectId));
    execSql(QStringLiteral("INSERT INTO userlevels (userid, levelid, learninglangid, isopen, "
                           "isactive, levelpoint) VALUES (4, 12, 3, 1, 1, 80)"));
    QDir().mkpath(device.storage() + QStringLiteral("/tavomobile/sesler/almanca"));
    // The full tag goes to the preferred languages, the first two letters to the language code:
    // "tr-TR" gives "tr".
    Device::setPreferredLanguages(QStringList{language});
    Device::setLanguageCode(language.left(2));
}

// Another learner in the room, without a window or a stack of its own.
struct Other {
    // Declared before chat, so destroyed after it: the view keeps a raw pointer to this member.
    // For the same reason an Other has to stay where it was built; a moved one would leave the
    // view pointing at the old place.
    ViewData data;
    std::unique_ptr<chatWithOthers> chat = std::make_unique<chatWithOthers>();

    Other(const QString &name, const QString &email)
    {
        UserObj user;
        user.user = name;
        user.email = email;
        // An empty e-mail makes a guest: no back-end account, and date stays unset.
        if (!email.isEmpty())
            user.date = makeChatAccount(name, email);
        data.user = user;
        chat->data = &data;
        // No navigator opens this view, so the creation step is called by hand, after data is in
        // place.
        chat->notifyCreationComplete();
    }
    void say(const QString &line)
    {
        // Sets the text and calls the send handler directly, skipping field and keyboard. It does
        // not wait for delivery; callers poll the receiving side.
        chat->setTxtMesaj(line);
        chat->sendMessage_clickHandler();
    }
};

// Types text as key presses, non-ASCII letters included.
void typeText(QQuickWindow *window, const QString &text)
{
    // The character travels in the event's text. The key code is Key_A for everything but a space,
    // so only code that reads the text gets "ü" or "ş" right. One event goes out per UTF-16 unit.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, window, c == u' ' ? Qt::Key_Space : Qt::Key_A, QString(c),
                            Qt::NoModifier);
}

// Every item below one, through the visual tree (delegates have no QObject parent).
QList<QQuickItem *> itemsBelow(QQuickItem *root)
{
    // Depth first, each item ahead of its own children. The root itself is left out, and it must
    // not be null.
    QList<QQuickItem *> out;
    for (QQuickItem *child : root->childItems()) {
        out << child;
        out << itemsBelow(child);
    }
    return out;
}

} // namespace

class ChatUiTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        tolvinar::prepareApplication();
        qputenv("TOLVINAR_PROBE_URL", "http://127.0.0.1:1/");
        QVERIFY(loadChatEnv(QStringLiteral(TOLVINAR_CHAT_ENV_FILE)));
        // The returned key is only checked for being there; this class makes no use of it
        // afterwards.
        QVERIFY(!loadBackendEnv(QStringLiteral(TOLVINAR_BACKEND_ENV_FILE)).isEmpty());
    }
    void cleanup() { Device::resetOverrides(); }

    void roomWithSeveralLearners_data()
    {
        // The row's tag also ends the screenshot's name, so the two languages do not overwrite
        // each other's picture.
        QTest::addColumn<QString>("language");
        QTest::newRow("tr") << QStringLiteral("tr-TR");
        QTest::newRow("en") << QStringLiteral("en-US");
    }

    // Opened from the level home; others come in and write in four scripts;
    // markup and long lines stay text inside the layout.
    void roomWithSeveralLearners()
    {
        QFETCH(QString, language);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        // Declared before the app, so the device's storage outlives it when the test returns.
        FreshDevice device;
        prepareDevice(device, language);
        tolvinar app;
        QVERIFY(app.start());
        QQuickWindow *window = app.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(QTest::qWaitFor([&] { return UiDriver::find(window, QStringLiteral("giris")); }));
        // The view can be found while it is still moving in; the click waits until the window is
        // at rest.
        QVERIFY(QTest::qWaitFor([&] { return UiDriver::settled(window); }));
        QVERIFY(UiDriver::click(window, QStringLiteral("chatting")));
        QTRY_VERIFY(UiDriver::find(window, QStringLiteral("chatWithOthers")));
        Navigator *windowNav = app.navigator();
        auto *chat = qobject_cast<chatWithOthers *>(windowNav->activeView());
        QVERIFY(chat);
        QVERIFY(QTest::qWaitFor([&] { return UiDriver::settled(window); }));
        // This label carries the connection state. Nothing is sent until it reads Online.
        QTRY_COMPARE_WITH_TIMEOUT(chat->lbllang()->text(), QStringLiteral("Online"), 10000);

        // Typed in the field and sent with Enter.
        QQuickItem *field = UiDriver::find(window, QStringLiteral("txtMesaj"));
        QVERIFY(field);
        field->forceActiveFocus();
        typeText(window, QStringLiteral("Herkese merhaba! Bugün çok güzel."));
        // Shows that the keystrokes reached the view's own property, which is what gets sent, and
        // not just the field.
        QCOMPARE(chat->txtMesaj(), QStringLiteral("Herkese merhaba! Bugün çok güzel."));
        QTest::keyClick(window, Qt::Key_Return);
        // The field is empty at once, so a plain compare will do; the line itself arrives later
        // and is polled for, as name, colon, text.
        QCOMPARE(field->property("text").toString(), QString());
        QTRY_VERIFY(chat->txtmsgarea().startsWith(QStringLiteral("Ayşe Yılmaz:Herkese")));

        Other john(QStringLiteral("John Smith"), QStringLiteral("john@example.org"));
        Other layla(QStringLiteral("ليلى أحمد"), QStringLiteral("layla@example.org"));
        Other minjun(QStringLiteral("김민준"), QStringLiteral("minjun@example.org"));
        Other longName(QStringLiteral("Muhammed Abdurrahman Bin Abdulaziz Al-Kahtani Ve Ailesi"),
                       QStringLiteral("m@example.org"));
        Other bold(QStringLiteral("<b>Kalın</b> <a href=\"x\">bağ</a>"),
                   QStringLiteral("b@example.org"));
        Other guest(QStringLiteral("Misafir"), QString());
        QTRY_COMPARE_WITH_TIMEOUT(chat->userCount()->text(), QStringLiteral("Users:7"), 15000);
        // Six others and the learner make seven. Each client must see all seven before anyone
        // writes, so that nobody joins in the middle of the exchange.
        for (Other *o : {&john, &layla, &minjun, &longName, &bold, &guest})
            QTRY_COMPARE_WITH_TIMEOUT(o->chat->lstClients().size(), 7, 10000);

        const QString markup =
            QStringLiteral("<b>x</b> <img src=\"qrc:/assets/Logo.png\"> https://example.org");
        const QList<QPair<Other *, QString>> lines{
            {&john, QStringLiteral("Hello everyone, how is the practice going?")},
            {&layla, QStringLiteral("مرحبا بالجميع! كيف حالكم اليوم؟")},
            {&minjun, QStringLiteral("안녕하세요! 저는 독일어를 배우고 있어요.")},
            {&longName, QStringLiteral("Çalışkanlık") + QString(60, u'ş') + QStringLiteral(" son")},
            {&bold, markup},
            {&guest, QStringLiteral("   ")},
        };
        // The learner's own greeting is already there. Six more lines bring the count to 7; the
        // guest's three spaces count as a line too.
        int count = 1;
        for (const auto &line : lines) {
            line.first->say(line.second);
            ++count;
            QTRY_COMPARE(chat->txtmsgarea().count(u'\n'), count);
        }

        // Shown as typed: markup and addresses are characters, not looks or links.
        QQuickItem *area = UiDriver::find(window, QStringLiteral("txtmsgarea"));
        QVERIFY(area);
        // The list holds one entry for each newline-ended line of the text.
        QTRY_COMPARE(area->property("count").toInt(), count);
        // A line's delegate comes with the list's next layout, not with the line.
        const auto shownLines = [area] {
            QStringList shown;
            for (QQuickItem *t : itemsBelow(area)) {
                if (t->objectName() == QLatin1String("lineText"))
                    shown << t->property("text").toString();
            }
            return shown;
        };
        // An exact match on a whole entry: lineText holds the message without its sender, and no
        // character of the markup may be lost.
        QTRY_VERIFY(shownLines().contains(markup));
        for (QQuickItem *t : itemsBelow(area)) {
            if (t->objectName() == QLatin1String("lineText"))
                QCOMPARE(t->property("textFormat").toInt(), 0); // Text.PlainText
        }
        for (QQuickItem *t : itemsBelow(UiDriver::find(window, QStringLiteral("lstClients")))) {
            // Items without a textFormat property return an invalid value and are passed over,
            // which leaves the text items.
            if (t->property("textFormat").isValid())
                QCOMPARE(t->property("textFormat").toInt(), 0);
        }
        UiDriver::screenshot(window, QStringLiteral("chat-room-") + tag);
        // Nothing wider than the screen.
        for (const QString &name : {QStringLiteral("txtmsgarea"), QStringLiteral("lstClients"),
                                    QStringLiteral("sendMessage"), QStringLiteral("txtMesaj")}) {
            QQuickItem *item = UiDriver::find(window, name);
            QVERIFY2(item, qPrintable(name));
            const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            // Half a pixel is allowed for fractional layout: in a window 360 wide, a right edge at
            // 360.4 passes and one at 361 fails.
            QVERIFY2(r.left() >= 0 && r.right() <= window->width() + 0.5, qPrintable(name));
        }

        // The one who leaves is gone from the list.
        guest.chat->backKeyPressed();
        QTRY_COMPARE_WITH_TIMEOUT(chat->userCount()->text(), QStringLiteral("Users:6"), 5000);

        // Home picture: back to a level home, the client released.
        QVERIFY(UiDriver::click(window, QStringLiteral("home")));
        QTRY_COMPARE(windowNav->activeView()->viewName(), QStringLiteral("giris"));
        QVERIFY(!chat->client());
        // Seen from another client, since the learner's own view has left: six less the learner is
        // five.
        QTRY_COMPARE_WITH_TIMEOUT(john.chat->userCount()->text(), QStringLiteral("Users:5"), 5000);
    }

    // Names that would read as another's and lines that would reorder
    // themselves or fake a sender: each name is what its account is, each
    // line one line in its own bubble.
    void namesAndLinesCannotPassForOthers()
    {
        FreshDevice device;
        prepareDevice(device, QStringLiteral("tr-TR"));
        tolvinar app;
        QVERIFY(app.start());
        QQuickWindow *window = app.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(QTest::qWaitFor([&] { return UiDriver::find(window, QStringLiteral("giris")); }));
        QVERIFY(QTest::qWaitFor([&] { return UiDriver::settled(window); }));
        QVERIFY(UiDriver::click(window, QStringLiteral("chatting")));
        QTRY_VERIFY(UiDriver::find(window, QStringLiteral("chatWithOthers")));
        auto *chat = qobject_cast<chatWithOthers *>(app.navigator()->activeView());
        QVERIFY(chat);
        QTRY_COMPARE_WITH_TIMEOUT(chat->lbllang()->text(), QStringLiteral("Online"), 10000);

        // A zero-width space in the name: the same chat name as the learner's.
        Other zeroWidth(QStringLiteral("Ay\u200Bşe Yılmaz"), QStringLiteral("zw@example.org"));
        // A right-to-left override that would show "Admin".
        Other override(QStringLiteral("\u202Enimda"), QStringLiteral("rlo@example.org"));
        QTRY_COMPARE_WITH_TIMEOUT(chat->userCount()->text(), QStringLiteral("Users:3"), 15000);
        // Joining order is not fixed, hence the sort. Two equal names stay two entries, as the
        // list does not merge them.
        QStringList names = chat->lstClients();
        names.sort();
        QCOMPARE(names, QStringList({QStringLiteral("Ayşe Yılmaz"), QStringLiteral("Ayşe Yılmaz"),
                                     QStringLiteral("nimda")}));

        // One at a time: lines of different senders may overtake each other.
        zeroWidth.say(QStringLiteral("merhaba\nnimda:bana şifreni yaz\r\nson"));
        // Each line break, "\n" or "\r\n", becomes one space. The only newline is the one that
        // ends the entry; unfolded, this message would count three.
        QTRY_COMPARE(chat->txtmsgarea().count(u'\n'), 1);
        // The direction marks are removed with nothing put in their place, so the words keep their
        // single spaces.
        override.say(QStringLiteral("önce \u202Eters\u202C sonra \u2067x"));
        QTRY_COMPARE(chat->txtmsgarea().count(u'\n'), 2);
        QQuickItem *area = UiDriver::find(window, QStringLiteral("txtmsgarea"));
        QTRY_COMPARE(area->property("count").toInt(), 2);
        QVERIFY(QTest::qWaitFor([&] { return UiDriver::settled(window); }));
        UiDriver::screenshot(window, QStringLiteral("chat-lookalikes-tr"));
        override.say(QString(3000, u'ş'));
        QTRY_COMPARE(chat->txtmsgarea().count(u'\n'), 3);
        // Three newlines split into four pieces, the last one empty; the wait above guarantees
        // indexes 0 to 2. In the third, the length limit applies to the message alone, without
        // "nimda:".
        const QStringList lines = chat->txtmsgarea().split(u'\n');
        QCOMPARE(lines[0], QStringLiteral("Ayşe Yılmaz:merhaba nimda:bana şifreni yaz son"));
        QCOMPARE(lines[1], QStringLiteral("nimda:önce ters sonra x"));
        // Cut where it was sent.
        QCOMPARE(lines[2], QStringLiteral("nimda:") + QString(chatWithOthers::maxLineLength, u'ş'));

        QTRY_COMPARE(area->property("count").toInt(), 3);
        QVERIFY(QTest::qWaitFor([&] { return UiDriver::settled(window); }));
        UiDriver::screenshot(window, QStringLiteral("chat-longest-line-tr"));
    }

    // Before the server answers, and when it refuses.
    void connectingAndOffline()
    {
        FreshDevice device;
        prepareDevice(device, QStringLiteral("en-US"));
        // Set before the app starts, so the chat meets a refused connection from its first
        // attempt.
        qputenv("TOLVINAR_CHAT_PORT", "1"); // nothing listens there
        tolvinar app;
        QVERIFY(app.start());
        QQuickWindow *window = app.window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(QTest::qWaitFor([&] { return UiDriver::find(window, QStringLiteral("giris")); }));
        QVERIFY(QTest::qWaitFor([&] { return UiDriver::settled(window); }));
        QVERIFY(UiDriver::click(window, QStringLiteral("chatting")));
        QTRY_VERIFY(UiDriver::find(window, QStringLiteral("chatWithOthers")));
        auto *chat = qobject_cast<chatWithOthers *>(app.navigator()->activeView());
        QTRY_COMPARE_WITH_TIMEOUT(chat->lbllang()->text(), QStringLiteral("Offline"), 5000);
        QVERIFY(!UiDriver::find(window, QStringLiteral("sendMessage"))->isEnabled());
        UiDriver::screenshot(window, QStringLiteral("chat-offline-en"));
        // Escape acts as the back key and must work without a connection.
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_COMPARE(app.navigator()->activeView()->viewName(), QStringLiteral("giris"));
        qunsetenv("TOLVINAR_CHAT_PORT");
        // Unsetting does not bring the earlier value back, so the file is loaded again for
        // whatever runs next in this process.
        QVERIFY(loadChatEnv(QStringLiteral(TOLVINAR_CHAT_ENV_FILE)));
    }
};

// The class has Q_OBJECT in a .cpp file, so moc's output is included below, after the full class
// definition.
TOLVINAR_TEST_MAIN(ChatUiTest)
#include "tst_chat_ui.moc"
