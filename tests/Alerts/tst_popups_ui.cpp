/*
 * Tests the pop-ups and the button looks with their real QML in a real window. Pop-up tests start
 * the whole application through Screen, open a pop-up over its owner and then find and click items
 * by object name with UiDriver. Look tests share one gallery window, which gallery() builds once
 * and then switches between pinned states. Two tests build a small window from inline QML instead.
 * Visuals come up and go away over several turns of the event loop, so the tests wait for an item
 * or a signal before they read it.
 */
#include "Alerts/okDialog.h"
#include "Alerts/waiting.h"
#include "Alerts/yesnoDialog.h"
#include "TestMain.h"
#include "UiDriver.h"
#include "platform/Navigator.h"
#include "platform/QmlHost.h"
#include "platform/Texts.h"
#include "tolvinar.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

// The module's plugin is linked statically; without this import its QML types would not be
// registered and the files could not load.
Q_IMPORT_QML_PLUGIN(TolvinarPlugin)

namespace {
class Owner : public View {
    Q_OBJECT
public:
    // A visual from the test module, so the pop-ups have something plain to lie over.
    QString uiPath() const override { return QStringLiteral("test/OwnerUi.qml"); }
};

// A pop-up whose visual half is not in the module.
class Unmade : public PopUp {
    Q_OBJECT
public:
    using PopUp::PopUp;
    void show() { open(); }
    QString uiPath() const override { return QStringLiteral("Alerts/missingUi.qml"); }
    // Counts completed creations, so that popUpWithoutVisualEndsUncommitted() can tell one from
    // none or two.
    int completed = 0;

protected:
    qreal widthFraction() const override { return 0.5; }
    qreal heightFraction() const override { return 0.5; }
    void onCreationComplete() override { ++completed; }
};

// The whole application with its window. The window and navigator are null until start() has
// returned true, so each test verifies start() before using anything else here.
struct Screen {
    tolvinar application;
    QQuickWindow *window = nullptr;
    Navigator *nav = nullptr;

    bool start()
    {
        if (!application.start([] { return new Owner(); }))
            return false;
        window = application.window();
        nav = application.navigator();
        // Clicks and screenshots need a window that is really on screen, so start() succeeds only
        // once it is exposed.
        return QTest::qWaitForWindowExposed(window);
    }
    // Asks for the active view on each call, so this is the first view only as long as no other
    // has been pushed.
    View *owner() const { return nav->activeView(); }
    bool waitFor(const char *name) const
    {
        // show() returns before the visual exists, so the item is polled for, up to three seconds.
        return QTest::qWaitFor([&] { return UiDriver::find(window, QString::fromLatin1(name)); },
                               3000);
    }
    QString shot(const QString &name) const
    {
        // With the locale in the name, the Turkish and English rows do not overwrite each other's
        // pictures.
        return UiDriver::screenshot(window, name + u'-' + Texts::locale());
    }
};

// Clicks turn the event loop, so the close event may be in already.
bool closedOnce(QSignalSpy &spy)
{
    // The predicate is tried before any waiting, so a signal that is already in counts, where
    // QSignalSpy::wait() would ask for a new one. The size check then rejects a pop-up that
    // answered twice.
    return QTest::qWaitFor([&] { return !spy.isEmpty(); }, 2000) && spy.size() == 1;
}

// Gives null when the control is missing. part() accepts a null look, so the two can be chained
// and the caller checks once at the end.
QQuickItem *lookOf(QQuickWindow *w, const char *name)
{
    QQuickItem *control = UiDriver::find(w, QString::fromLatin1(name));
    return control ? control->property("look").value<QQuickItem *>() : nullptr;
}

QObject *part(QQuickItem *look, const char *name)
{
    // The search goes through the QObject children at any depth, so a part may be nested inside
    // other items of the look.
    return look ? look->findChild<QObject *>(QString::fromLatin1(name)) : nullptr;
}
} // namespace

class PopUpsUiTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first test; init() below runs again before each test and each data
    // row.
    void initTestCase() { tolvinar::prepareApplication(); }
    // A visual whose bindings outlive their C++ half says so in a TypeError.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("TypeError"))); }

    // The ending _data keeps Qt Test from running this as a test. Data slots of tests that only
    // vary the locale call it.
    void locales_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("tr") << "tr_TR";
        QTest::newRow("en") << "en_US";
    }

    void okDialogClosesWithTrue_data() { locales_data(); }
    void okDialogClosesWithTrue()
    {
        QFETCH(QString, locale);
        QVERIFY(Texts::setLocale(locale));
        Screen s;
        QVERIFY(s.start());
        auto *d = new okDialog(s.owner());
        QSignalSpy closed(d, &PopUp::closed);
        d->show(QStringLiteral("Bu seviyeyi açmak için önce 3. seviyeyi tamamlamalısınız."));
        // The visual is created after show() returns; from this point its items can be looked up
        // without a null result.
        QVERIFY(s.waitFor("alertMessageText"));
        QCOMPARE(s.owner()->opacity(), 0.5);
        QQuickItem *button = UiDriver::find(s.window, QStringLiteral("yes"));
        QVERIFY(button);
        QCOMPARE(button->property("text").toString(), QStringLiteral("Tamam"));
        d->_ok = QStringLiteral("Oyunlar ekranına dön"); // after show: the button follows
        QCOMPARE(button->property("text").toString(), QStringLiteral("Oyunlar ekranına dön"));
        QQuickItem *text = UiDriver::find(s.window, QStringLiteral("alertMessageText"));
        QCOMPARE(text->property("text").toString(), d->message());
        QCOMPARE(UiDriver::find(s.window, QStringLiteral("alertType"))->property("status").toInt(),
                 1); // Image.Ready: the info picture loaded
        s.shot(QStringLiteral("okDialog"));
        QVERIFY(UiDriver::click(s.window, QStringLiteral("yes")));
        QVERIFY(closedOnce(closed));
        QCOMPARE(closed.first().first().toBool(), true);
        QCOMPARE(s.owner()->opacity(), 1.0);
        // The closed signal comes before the visual has left the scene, so its absence is waited
        // for separately.
        QVERIFY(QTest::qWaitFor(
            [&] { return !UiDriver::find(s.window, QStringLiteral("alertMessageText")); }, 2000));
    }

    // The click column names the button to press by its object name, and commit is the answer that
    // button must give. One row leaves out the yes button, another has no icon.
    void yesnoDialogButtons_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("ikon");
        QTest::addColumn<bool>("yesExists");
        QTest::addColumn<QString>("click");
        QTest::addColumn<bool>("commit");
        QTest::newRow("tr question yes") << "tr_TR"
                                         << "question" << true << "yes" << true;
        QTest::newRow("en warning no") << "en_US"
                                       << "warning" << true << "no" << false;
        QTest::newRow("tr no yes button") << "tr_TR"
                                          << "info" << false << "no" << false;
        QTest::newRow("en no icon yes") << "en_US"
                                        << "" << true << "yes" << true;
    }

    void yesnoDialogButtons()
    {
        QFETCH(QString, locale);
        QFETCH(QString, ikon);
        QFETCH(bool, yesExists);
        QFETCH(QString, click);
        QFETCH(bool, commit);
        QVERIFY(Texts::setLocale(locale));
        Screen s;
        QVERIFY(s.start());
        auto *d = new yesnoDialog(s.owner());
        d->_yesExists = yesExists;
        QSignalSpy closed(d, &PopUp::closed);
        d->show(locale == QLatin1String("tr_TR")
                    ? QStringLiteral("Tüm ilerlemeniz silinecek ve uygulama baştan başlayacak. "
                                     "Emin misiniz?")
                    : QStringLiteral("All your progress will be deleted. Are you sure?"));
        // Set after show() and still in time, because the icon is read only when the pop-up is
        // created.
        d->ikon = ikon;
        QVERIFY(s.waitFor("butonlar"));
        // Each row has a no button, while yes is missing from one, so no is the one to wait for
        // before looking for yes.
        QVERIFY(s.waitFor("no"));
        QCOMPARE(UiDriver::find(s.window, QStringLiteral("yes")) != nullptr, yesExists);
        QQuickItem *no = UiDriver::find(s.window, QStringLiteral("no"));
        QCOMPARE(no->property("text").toString(), Texts::button("NO"));
        QQuickItem *picture = UiDriver::find(s.window, QStringLiteral("alertType"));
        if (ikon.isEmpty()) {
            QVERIFY(!picture);
        } else {
            QVERIFY(picture);
            // The picture file is the icon's name plus a fixed ending: question gives
            // question128.png.
            QVERIFY(picture->property("source").toUrl().toString().endsWith(
                ikon + QStringLiteral("128.png")));
            QCOMPARE(picture->property("status").toInt(), 1);
        }
        // Top edge, centred across, 0.7 x 0.6 of the view.
        QQuickItem *row = UiDriver::find(s.window, QStringLiteral("butonlar"));
        // Mapped to the scene because the row's own position is relative to its parent inside the
        // pop-up.
        const QPointF rowAt = row->mapToScene(QPointF(0, 0));
        // The pop-up reaches down to 700 * 0.6 = 420, so the row of buttons has to start above
        // that.
        QVERIFY(rowAt.y() < 700 * 0.6);
        s.shot(QStringLiteral("yesnoDialog-") + QTest::currentDataTag());
        QVERIFY(UiDriver::click(s.window, click));
        QVERIFY(closedOnce(closed));
        QCOMPARE(closed.first().first().toBool(), commit);
        QCOMPARE(s.owner()->opacity(), 1.0);
    }

    void waitingClosesOnOutsideTouch_data() { locales_data(); }
    void waitingClosesOnOutsideTouch()
    {
        QFETCH(QString, locale);
        QVERIFY(Texts::setLocale(locale));
        Screen s;
        QVERIFY(s.start());
        QPointer<waiting> w = new waiting(s.owner());
        QSignalSpy closed(w, &PopUp::closed);
        w->show(locale == QLatin1String("tr_TR") ? QStringLiteral("Lütfen bekleyin…")
                                                 : QStringLiteral("Please wait…"));
        QVERIFY(s.waitFor("alertMessageText"));
        QVERIFY(s.waitFor("busy"));
        s.shot(QStringLiteral("waiting"));
        QTRY_VERIFY(!w->touchesHeld()); // a later tap than a double tap's second
        // The busy pop-up covers y 245 to 455 of the 700 high window, so a tap at 660 is well
        // below it.
        QTest::mouseClick(s.window, Qt::LeftButton, Qt::NoModifier, QPoint(200, 660));
        QVERIFY(closedOnce(closed));
        QCOMPARE(closed.first().first().toBool(), false);
        QCOMPARE(s.owner()->opacity(), 1.0);
    }

    void waitingEndedByItsOwner()
    {
        Screen s;
        QVERIFY(s.start());
        auto *w = new waiting(s.owner());
        QSignalSpy closed(w, &PopUp::closed);
        w->show(QStringLiteral("…"));
        QVERIFY(s.waitFor("busy"));
        // The window's centre, which lies within y 245 to 455. A touch here must not count as one
        // outside.
        QTest::mouseClick(s.window, Qt::LeftButton, Qt::NoModifier, QPoint(200, 350)); // inside
        QVERIFY(UiDriver::waitSettled(s.window)); // a close would have run its exit by now
        QVERIFY(closed.isEmpty());
        // This is how the work behind the pop-up ends it, and the value passed becomes the answer.
        w->onClick(true);
        QVERIFY(closedOnce(closed));
        QCOMPARE(closed.first().first().toBool(), true);
    }

    // A pop-up comes up under the finger of the tap that opened it: the
    // second tap of that double tap neither presses its button nor counts as
    // a touch outside the busy pop-up. A later tap does either.
    void secondTapOfTheOpeningTap_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("message button") << "okDialog";
        QTest::newRow("busy, outside") << "waiting";
    }
    void secondTapOfTheOpeningTap()
    {
        QFETCH(QString, kind);
        // A long double tap, so that a slow machine still taps within it.
        QStyleHints *hints = QGuiApplication::styleHints();
        // The interval is a setting of the whole process, so the old value is kept and put back by
        // the scope guard, also when a failed check returns early.
        const int interval = hints->mouseDoubleClickInterval();
        hints->setMouseDoubleClickInterval(60000);
        auto restore = qScopeGuard([&] { hints->setMouseDoubleClickInterval(interval); });
        Screen s;
        QVERIFY(s.start());
        PopUp *popUp = nullptr;
        // Used as it is for the busy pop-up; for okDialog it is replaced by the centre of its
        // button.
        QPoint at(200, 660); // outside
        if (kind == u"okDialog") {
            auto *d = new okDialog(s.owner());
            d->show(QStringLiteral("…"));
            popUp = d;
            QVERIFY(s.waitFor("yes"));
            QQuickItem *yes = UiDriver::find(s.window, QStringLiteral("yes"));
            at = yes->mapToScene(QPointF(yes->width() / 2, yes->height() / 2)).toPoint();
        } else {
            auto *w = new waiting(s.owner());
            w->show(QStringLiteral("…"));
            popUp = w;
            QVERIFY(s.waitFor("busy"));
        }
        QSignalSpy closed(popUp, &PopUp::closed);
        QVERIFY(UiDriver::waitSettled(s.window));
        // Confirms that the hold is still on. Without this, a hold that had run out would make the
        // first click below close the pop-up for a different reason.
        QVERIFY(popUp->touchesHeld());
        QTest::mouseClick(s.window, Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(UiDriver::waitSettled(s.window)); // a close would have run its exit by now
        QVERIFY(closed.isEmpty());
        QVERIFY(popUp->isOpen());
        // Ends the hold by hand, as the interval set above would keep it for a minute.
        s.nav->releaseInput(); // the double tap is over
        QVERIFY(!popUp->touchesHeld());
        // The same click at the same point as before: only the end of the hold makes the
        // difference.
        QTest::mouseClick(s.window, Qt::LeftButton, Qt::NoModifier, at);
        QVERIFY(closedOnce(closed));
        // The button answers true and the touch outside answers false.
        QCOMPARE(closed.first().first().toBool(), kind == u"okDialog");
    }

    // Looks in a pinned state: the parts each state shows.
    void looksByState_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("partName");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("expected");
        // Builds one row: the pinned state, the control, the named part of its look, and the
        // property to read. The expected value is a QVariant so that one column can hold
        // addresses, flags, numbers and colours.
        auto row = [](const char *tag, const char *state, const char *control, const char *p,
                      const char *prop,
                      QVariant v) { QTest::newRow(tag) << state << control << p << prop << v; };
        // The data package button swaps its icon for a lock when disabled. The rows below check
        // both parts in each state, so that the two pictures are never expected together.
        row("db disabled: lock", "disabled", "text_button_db", "pictureSlot", "source",
            QUrl(QStringLiteral("qrc:/assets/kilitli.png")));
        row("db disabled: no icon", "disabled", "text_button_db", "iconDisplay", "visible", false);
        row("db up: icon", "up", "text_button_db", "iconDisplay", "visible", true);
        // An empty QUrl stands for no picture in the slot.
        row("db up: no lock", "up", "text_button_db", "pictureSlot", "source", QUrl());
        row("db down: no icon", "down", "text_button_db", "iconDisplay", "visible", false);
        row("db down: no lock", "down", "text_button_db", "pictureSlot", "source", QUrl());
        row("db over: no icon", "over", "text_button_db", "iconDisplay", "visible", false);
        row("new user down", "down", "addNewUserSkin", "picture", "source",
            QUrl(QStringLiteral("qrc:/assets/CreatNew_down.png")));
        row("new user disabled", "disabled", "addNewUserSkin", "picture", "source",
            QUrl(QStringLiteral("qrc:/assets/CreatNew.png")));
        row("new user over", "over", "addNewUserSkin", "picture", "source",
            QUrl(QStringLiteral("qrc:/assets/CreatNew.png")));
        // Opacities are written as doubles, 1.0 and not 1, because looksByState() chooses its
        // comparison by the type of the expected value.
        row("tf disabled face", "disabled", "trueorfalseButtonSkin", "face", "opacity", 0.3);
        row("tf disabled label", "disabled", "trueorfalseButtonSkin", "labelDisplay", "color",
            QColor(0xB7, 0xB7, 0xB7));
        row("tf over label", "over", "trueorfalseButtonSkin", "labelDisplay", "color",
            QColor(0xFF, 0xBE, 0x19));
        row("tf over face", "over", "trueorfalseButtonSkin", "face", "opacity", 1.0);
        row("tf up face", "up", "trueorfalseButtonSkin", "face", "opacity", 1.0);
        row("brown disabled", "disabled", "brownButtonSkin", "fill", "opacity", 0.4);
        row("brown down", "down", "brownButtonSkin", "shadow", "opacity", 0.0);
        row("brown up", "up", "brownButtonSkin", "shadow", "opacity", 1.0);
        row("standart down", "down", "standartButton", "shadow", "opacity", 0.0);
        row("quicktour down", "down", "quicktourSkin", "shadow", "opacity", 0.0);
        row("fb text down", "down", "fbconnectbuttonSkin", "shadow", "opacity", 0.0);
        // The other way round from the brown button above: this shadow is hidden when up and
        // appears when down.
        row("register up", "up", "registerButtonskins", "shadow", "opacity", 0.0);
        row("register down", "down", "registerButtonskins", "shadow", "opacity", 1.0);
        row("fbconnect down", "down", "fbconnect", "picture", "opacity", 0.5);
        row("fbconnect up", "up", "fbconnect", "picture", "opacity", 1.0);
        row("bos over", "over", "bos_button", "ellipse", "opacity", 0.6);
        row("bos up", "up", "bos_button", "ellipse", "opacity", 1.0);
        row("sayac over", "over", "sayacSkin", "ellipse", "opacity", 0.6);
        row("tutor footer disabled", "disabled", "ogreticiFooterSkin", "iconDisplay", "opacity",
            0.5);
        row("tutor footer up", "up", "ogreticiFooterSkin", "iconDisplay", "opacity", 1.0);
    }

    void looksByState()
    {
        QFETCH(QString, state);
        QFETCH(QString, control);
        QFETCH(QString, partName);
        QFETCH(QString, property);
        QFETCH(QVariant, expected);
        QQuickWindow *w = gallery(state);
        QVERIFY(w);
        // The temporary byte array lives until the end of the full statement, so the pointer stays
        // valid for the whole call.
        QQuickItem *look = lookOf(w, control.toLatin1().constData());
        QVERIFY2(look, qPrintable(control));
        // Makes sure the look took over the pinned state before its parts are read; otherwise a
        // wrong value below would point to the wrong cause.
        QCOMPARE(look->state(), state);
        QObject *p = part(look, partName.toLatin1().constData());
        QVERIFY2(p, qPrintable(partName));
        // Read by name through the meta-object, which is what lets a single test body check any
        // part. A misspelt property gives an invalid variant and fails the comparison.
        const QVariant actual = p->property(property.toLatin1().constData());
        // As doubles the values are compared with QCOMPARE's tolerance for rounding; all other
        // types are compared as variants.
        if (expected.typeId() == QMetaType::Double)
            QCOMPARE(actual.toDouble(), expected.toDouble());
        else
            QCOMPARE(actual, expected);
        // The bold font goes with the over state alone, so the disabled label row expects it to be
        // off. It is checked here because a table row holds one property only.
        if (control == QLatin1String("trueorfalseButtonSkin") &&
            partName == QLatin1String("labelDisplay"))
            QCOMPARE(p->property("font").value<QFont>().bold(), state == QLatin1String("over"));
    }

    void looksWithoutLabelShowNone()
    {
        QQuickWindow *w = gallery(QStringLiteral("up"));
        for (const char *name : {"closeButton", "fbconnect", "footer_button_skin", "bos_button"}) {
            QQuickItem *control = UiDriver::find(w, QString::fromLatin1(name));
            // The control does have a text, so a missing label is the look's choice and not the
            // result of an empty button.
            QVERIFY(!control->property("text").toString().isEmpty());
            QVERIFY2(!part(lookOf(w, name), "labelDisplay"), name);
        }
        // The message bubble takes rich text.
        QObject *label = part(lookOf(w, "mesajKutusu"), "labelDisplay");
        // The property arrives as a plain enum number, so Qt::RichText is turned into an int to
        // compare.
        QCOMPARE(label->property("textFormat").toInt(), int(Qt::RichText));
    }

    void imageLookMarksNothing()
    {
        QQuickWindow *w = gallery(QStringLiteral("up"));
        QQuickItem *ok = UiDriver::find(w, QStringLiteral("myimageSkin"));
        QQuickItem *missing = UiDriver::find(w, QStringLiteral("missingImage"));
        // Loading can finish after the window is up, so both images are waited for: one has to end
        // as ready, the other as invalid.
        QVERIFY(QTest::qWaitFor(
            [&] { return ok->property("skinState") == QStringLiteral("ready"); }, 3000));
        QVERIFY(QTest::qWaitFor(
            [&] { return missing->property("skinState") == QStringLiteral("invalid"); }, 3000));
        QQuickItem *look = missing->property("look").value<QQuickItem *>();
        // A failed image adds no mark of its own to the look; a second child here would be one.
        QCOMPARE(look->childItems().size(), 1); // the image, nothing else
    }

    void containersTakeTheirChildren()
    {
        QQuickWindow *w = gallery(QStringLiteral("up"));
        QQuickItem *look = lookOf(w, "Footer_bg");
        auto *content = qobject_cast<QQuickItem *>(part(look, "contentGroup"));
        QVERIFY(content);
        // A container is not pressed or disabled like a button, so it keeps the state normal
        // although the gallery is pinned to up.
        QCOMPARE(look->state(), QStringLiteral("normal"));
        QCOMPARE(content->childItems().size(), 1); // the holder of the row
        // The children written in the gallery must have ended up inside the look's content group,
        // one level down in the holder.
        QVERIFY(!content->childItems().first()->childItems().isEmpty());
    }

    void gallery_data()
    {
        QTest::addColumn<QString>("state");
        for (const char *s : {"up", "over", "down", "disabled"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }
    // Qt Test runs this slot, not the private overload below, which takes the state and does the
    // work. The pictures are only taken, not compared with anything.
    void gallery()
    {
        QFETCH(QString, state);
        QQuickWindow *w = gallery(state);
        QVERIFY(w);
        UiDriver::screenshot(w, QStringLiteral("skins-") + state);
    }

    // A real press puts a look into "down" and a release clicks.
    void pressingAButton()
    {
        // Declared before the root object, so the engine outlives what was created from it.
        QQmlEngine engine;
        // Lets the inline QML find the Tolvinar module, which is compiled into the resources.
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent c(&engine);
        // The address given with the text is not loaded; it serves as the base for relative paths
        // and names the source in error messages.
        c.setData(
            "import QtQuick\nimport Tolvinar\nWindow { width: 300; height: 200; visible: true\n"
            "property int clicks: 0\n"
            "SkinButton { objectName: \"b\"; x: 20; y: 20; text: \"Başla\"; "
            "onClicked: clicks++ } }",
            QUrl(QStringLiteral("qrc:/Tolvinar/test/press.qml")));
        std::unique_ptr<QObject> root(c.create());
        QVERIFY2(root, qPrintable(c.errorString()));
        auto *w = qobject_cast<QQuickWindow *>(root.get());
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QQuickItem *b = UiDriver::find(w, QStringLiteral("b"));
        QQuickItem *look = b->property("look").value<QQuickItem *>();
        QVERIFY(look);
        // The touch target has to be at least 48 high, however small the look inside it is drawn.
        QVERIFY(b->height() >= 48);
        const QPoint centre = b->mapToScene(QPointF(b->width() / 2, b->height() / 2)).toPoint();
        // Press and release are sent separately, because the down state exists only between them.
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, centre);
        QCOMPARE(look->state(), QStringLiteral("down"));
        QCOMPARE(part(look, "shadow")->property("opacity").toDouble(), 0.0);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, centre);
        // The click is counted on the release, and exactly once.
        QCOMPARE(root->property("clicks").toInt(), 1);
        QVERIFY(look->state() != QStringLiteral("down"));
        b->setEnabled(false);
        QCOMPARE(look->state(), QStringLiteral("disabled"));
    }

    // Pop-ups are placed by fractions of the window, again when it resizes,
    // and their visual sits in the window's own coordinates.
    void popUpFollowsTheWindowSize()
    {
        Screen s;
        QVERIFY(s.start());
        auto *d = new okDialog(s.owner());
        d->show(QStringLiteral("…"));
        QVERIFY(s.waitFor("yes"));
        QVERIFY(UiDriver::waitSettled(s.window));
        QQuickItem *box = UiDriver::find(s.window, QStringLiteral("yes"));
        // Climbs from the button to the item Qt Quick wraps around a pop-up. That class is
        // internal to Qt, so it is recognised by its name. If there is none, the loop ends with
        // null and the check below fails.
        while (box && !box->inherits("QQuickPopupItem"))
            box = box->parentItem();
        QVERIFY(box);
        // The visual's place in the scene must equal the one computed in C++: half of 700 is 350,
        // centred at 175.
        QCOMPARE(box->mapRectToScene(box->boundingRect()), QRectF(0, 175, 400, 350));
        s.window->resize(600, 900);
        // After the resize the width is 600, the height 900 / 2 = 450 and y (900 - 450) / 2 = 225.
        // The new size arrives through events, so both the C++ side and the visual are polled.
        QTRY_COMPARE(QRectF(d->x(), d->y(), d->width(), d->height()), QRectF(0, 225, 600, 450));
        QTRY_COMPARE(box->mapRectToScene(box->boundingRect()), QRectF(0, 225, 600, 450));
        QVERIFY(UiDriver::click(s.window, QStringLiteral("yes")));
    }

    // The window driver taps only what a finger could: not outside the
    // window, not outside a clipping parent, not under a modal pop-up.
    void driverRefusesWhatAFingerCannotReach_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("modalOpen");
        QTest::addColumn<bool>("reachable");
        QTest::newRow("inside") << "inside" << false << true;
        // The item starts inside the 200 high window at y 190 but is 40 high, so its centre at 210
        // is out. The one on the right is 80 wide from x 270, which puts its centre at 310 of 300.
        QTest::newRow("below the window") << "below" << false << false;
        QTest::newRow("right of the window") << "right" << false << false;
        // Its parent is 60 high and it starts at 70, so it is clipped away completely, although
        // its place in the scene is still inside the window.
        QTest::newRow("clipped by its list") << "clipped" << false << false;
        // The pop-up begins at x 150 and this item ends at 90. They do not overlap, so it is the
        // modality that must block the tap.
        QTest::newRow("under a modal pop-up") << "inside" << true << false;
        QTest::newRow("on the modal pop-up") << "onPopUp" << true << true;
    }
    void driverRefusesWhatAFingerCannotReach()
    {
        QFETCH(QString, target);
        QFETCH(bool, modalOpen);
        QFETCH(bool, reachable);
        QQmlEngine engine;
        QQmlComponent c(&engine);
        c.setData("import QtQuick\nimport QtQuick.Templates as T\n"
                  "Window { width: 300; height: 200; visible: true\n"
                  "property int clicks: 0\n"
                  "component Tap: Rectangle { width: 80; height: 40; color: 'teal'\n"
                  "  MouseArea { anchors.fill: parent; onClicked: clicks++ } }\n"
                  "Tap { objectName: 'inside'; x: 10; y: 10 }\n"
                  "Tap { objectName: 'below'; x: 10; y: 190 }\n"
                  "Tap { objectName: 'right'; x: 270; y: 60 }\n"
                  "Item { x: 150; y: 10; width: 100; height: 60; clip: true\n"
                  "  Tap { objectName: 'clipped'; y: 70 } }\n"
                  "property T.Popup modal: T.Popup { modal: true; x: 150; y: 100\n"
                  "  width: 120; height: 80\n"
                  "  contentItem: Tap { objectName: 'onPopUp' } }\n"
                  "}",
                  QUrl(QStringLiteral("qrc:/Tolvinar/test/driver.qml")));
        std::unique_ptr<QObject> root(c.create());
        QVERIFY2(root, qPrintable(c.errorString()));
        auto *w = qobject_cast<QQuickWindow *>(root.get());
        QVERIFY(QTest::qWaitForWindowExposed(w));
        if (modalOpen) {
            // The pop-up type is not known in C++ here, so open is called by name.
            QVERIFY(QMetaObject::invokeMethod(root->property("modal").value<QObject *>(), "open"));
            QVERIFY(UiDriver::waitSettled(w));
        }
        QQuickItem *item = UiDriver::find(w, target);
        QVERIFY(item);
        const QString why = UiDriver::whyNotClickable(w, item);
        // An empty reason means the item can be clicked; the text is printed when the verdict
        // differs from the row's.
        QVERIFY2(why.isEmpty() == reachable, qPrintable(why));
        // The driver reports a refused click as a failed check. The expectation applies to the
        // next check that runs, so this has to stay directly before click().
        if (!reachable)
            QEXPECT_FAIL("", "the driver fails the test", Continue);
        const bool clicked = UiDriver::click(w, target);
        QCOMPARE(clicked, reachable);
        // Counted in the window itself: a refused click must not have reached any of the items.
        QCOMPARE(root->property("clicks").toInt(), reachable ? 1 : 0);
    }

    // Its file does not load: the error is logged and the pop-up ends as if
    // dismissed, so the owner is not left dimmed and its listener goes on.
    void popUpWithoutVisualEndsUncommitted()
    {
        Screen s;
        QVERIFY(s.start());
        auto *p = new Unmade(s.owner());
        // Cleared when the pop-up is deleted, which the handler below and the last check both rely
        // on.
        QPointer<Unmade> alive(p);
        QSignalSpy closed(p, &PopUp::closed);
        // It is dropped soon after its close event: read it while it is there.
        int completedAtClose = -1;
        connect(p, &PopUp::closed, p, [&] { completedAtClose = alive ? alive->completed : -1; });
        // Has to come before show(). It keeps the expected warning out of the log and also fails
        // the test if the warning never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("missingUi\\.qml")));
        p->show();
        QVERIFY(closedOnce(closed));
        QCOMPARE(closed.first().first().toBool(), false);
        // Creation completes once even though the visual could not be made, and it does so before
        // the pop-up closes.
        QCOMPARE(completedAtClose, 1);
        QCOMPARE(s.owner()->opacity(), 1.0);
        QTRY_VERIFY(alive.isNull());
    }

    // The word fonts are the application's own files, even beside the
    // system's Noto fonts they are made from.
    void wordFontsAreTheApplicationsOwn()
    {
        // QFontInfo gives the family that was really matched, so a fallback to a system font would
        // show up under another name.
        QCOMPARE(QFontInfo(QFont(QStringLiteral("arabicFont"))).family(),
                 QStringLiteral("arabicFont"));
        QCOMPARE(QFontInfo(QFont(QStringLiteral("gulim"))).family(), QStringLiteral("gulim"));
    }

private:
    // Declared before the gallery, so that the window is destroyed first and the engine it runs on
    // last.
    std::unique_ptr<QQmlEngine> m_galleryEngine;
    std::unique_ptr<QObject> m_gallery;

    // Builds the window on the first call and keeps it for later tests, which only change the
    // pinned state. No state may be assumed to be left over, so each test pins its own. Returns
    // null if the file does not load or the window does not appear; after a failed load the next
    // call tries again.
    QQuickWindow *gallery(const QString &state)
    {
        if (!m_gallery) {
            m_galleryEngine = std::make_unique<QQmlEngine>();
            m_galleryEngine->addImportPath(QStringLiteral("qrc:/"));
            QQmlComponent c(m_galleryEngine.get(),
                            QUrl(QStringLiteral("qrc:/Tolvinar/test/SkinGallery.qml")));
            // create() hands the object to the caller, so it can outlive the local component.
            m_gallery.reset(c.create());
            if (!m_gallery) {
                qWarning("%s", qPrintable(c.errorString()));
                return nullptr;
            }
        }
        auto *w = qobject_cast<QQuickWindow *>(m_gallery.get());
        w->setProperty("pinned", state);
        if (!QTest::qWaitForWindowExposed(w))
            return nullptr;
        // Cached looks redraw their layer a frame or two late in a grab.
        for (int i = 0; i < 3; ++i) {
            // Grabbing makes the window render; the picture itself is thrown away.
            w->grabWindow();
            UiDriver::waitFrame(w);
        }
        return w;
    }
};

TOLVINAR_TEST_MAIN(PopUpsUiTest)
#include "tst_popups_ui.moc"
