/*
 * Checks the three pop-ups without a real window, on a headless host and a navigator held by Run.
 * Kind and Closer let one test body serve several pop-up classes, through make(), showIt() and
 * trigger(). Closing happens in stages that the tests tell apart: the closing call restores the
 * owner's opacity at once, the closed signal comes on a later turn of the event loop, and the
 * pop-up is deleted after that.
 */
#include "Alerts/okDialog.h"
#include "Alerts/waiting.h"
#include "Alerts/yesnoDialog.h"
#include "TestMain.h"
#include "Waits.h"
#include "platform/Navigator.h"
#include "platform/Texts.h"
#include "platform/UiHost.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
class Owner : public View {
    Q_OBJECT
};
class Other : public View {
    Q_OBJECT
};

// The host is declared before the navigator that takes its address, so it is built first and
// destroyed last. Each test makes its own Run and so starts with a fresh, undimmed owner.
struct Run {
    HeadlessHost host;
    Navigator nav{[] { return new Owner(); }, &host};
    Run()
    {
        // The expected geometries in showDimsAndPlaces_data() are worked out from this size.
        host.setWindowSize({400, 700});
        nav.start();
    }
    View *view() const { return nav.activeView(); }
};

enum class Kind { Ok, YesNo, Waiting };

// The caller gets a plain pointer and does not delete it: once shown, the pop-up is a child of its
// owner view, and it drops itself after closing.
PopUp *make(Kind kind, QObject *opener)
{
    switch (kind) {
    case Kind::Ok:
        return new okDialog(opener);
    case Kind::YesNo:
        return new yesnoDialog(opener);
    case Kind::Waiting:
        return new waiting(opener);
    }
    // Each of the three kinds returns above; this is for a value outside the enumeration.
    return nullptr;
}

// The host completes a pop-up's creation on the next turn of the event loop
// and queues its open event right after: that event marks creation done.
bool created(PopUp *p)
{
    // The spy counts from here, so call this in the same turn as show(). Had the event already
    // been delivered, wait() would sit out its 1000 ms for a second one and return false.
    QSignalSpy opened(p, &PopUp::opened);
    return opened.wait(1000);
}

// The classes are tried in turn because show() is called on the concrete type. A pop-up of another
// class matches none of the casts and stays unshown.
void showIt(PopUp *p, const QString &message = QStringLiteral("m"))
{
    if (auto *d = qobject_cast<okDialog *>(p))
        d->show(message);
    else if (auto *d = qobject_cast<yesnoDialog *>(p))
        d->show(message);
    else if (auto *d = qobject_cast<waiting *>(p))
        d->show(message);
}

// How each way of closing is triggered.
enum class Closer { OkButton, Yes, No, Outside, ClickTrue, ClickFalse };

// The casts are not checked, so the closer must belong to the pop-up's class: OkButton to
// okDialog, Yes and No to yesnoDialog, the two clicks to waiting. Outside works on any PopUp.
void trigger(PopUp *p, Closer c)
{
    switch (c) {
    case Closer::OkButton:
        qobject_cast<okDialog *>(p)->yes_clickHandler();
        break;
    case Closer::Yes:
        qobject_cast<yesnoDialog *>(p)->yes_clickHandler();
        break;
    case Closer::No:
        qobject_cast<yesnoDialog *>(p)->no_clickHandler();
        break;
    case Closer::Outside:
        p->outsideTouched();
        break;
    case Closer::ClickTrue:
        qobject_cast<waiting *>(p)->onClick(true);
        break;
    case Closer::ClickFalse:
        qobject_cast<waiting *>(p)->onClick(false);
        break;
    }
}
} // namespace

// Lets the enums travel through QVariant, which the data tables' columns and QFETCH rely on.
Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Closer)

class PopUpsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showDimsAndPlaces_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QRectF>("geometry");
        // In a 400 x 700 window okDialog takes the full width and half the height, centred: (700 -
        // 350) / 2 = 175. yesnoDialog takes 0.7 x 0.6 at the top edge, so x is (400 - 280) / 2 =
        // 60. waiting takes 0.3 of the height, 210, which puts y at 245.
        QTest::newRow("okDialog") << Kind::Ok << QRectF(0, 175, 400, 350);
        QTest::newRow("yesnoDialog") << Kind::YesNo << QRectF(60, 0, 280, 420);
        QTest::newRow("waiting") << Kind::Waiting << QRectF(0, 245, 400, 210);
    }

    void showDimsAndPlaces()
    {
        QFETCH(Kind, kind);
        QFETCH(QRectF, geometry);
        Run run;
        View *owner = run.view();
        QPointer<PopUp> p = make(kind, run.view());
        QSignalSpy opened(p, &PopUp::opened);
        showIt(p);
        // No event has run since show(), so owner, parent, dimming and place must all be set by
        // the call itself.
        QCOMPARE(p->owner(), owner);
        QCOMPARE(p->parent(), owner);
        QVERIFY(p->isOpen());
        QCOMPARE(owner->opacity(), 0.5);
        QCOMPARE(QRectF(p->x(), p->y(), p->width(), p->height()), geometry);
        QVERIFY(opened.wait(1000));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().first().toBool(), false);
    }

    // The before column fades the owner in some rows to show that closing sets the opacity to 1.0
    // and does not bring back the earlier value: 0.2 before still ends at 1.0.
    void closeAnswersAfterOpacityIsBack_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Closer>("closer");
        QTest::addColumn<qreal>("before");
        QTest::addColumn<bool>("commit");
        QTest::newRow("ok button") << Kind::Ok << Closer::OkButton << 1.0 << true;
        QTest::newRow("ok button, owner was faded") << Kind::Ok << Closer::OkButton << 0.2 << true;
        QTest::newRow("yes") << Kind::YesNo << Closer::Yes << 1.0 << true;
        QTest::newRow("no, owner was faded") << Kind::YesNo << Closer::No << 0.3 << false;
        QTest::newRow("waiting outside") << Kind::Waiting << Closer::Outside << 0.7 << false;
        QTest::newRow("waiting onClick true") << Kind::Waiting << Closer::ClickTrue << 1.0 << true;
        QTest::newRow("waiting onClick false")
            << Kind::Waiting << Closer::ClickFalse << 1.0 << false;
    }

    void closeAnswersAfterOpacityIsBack()
    {
        QFETCH(Kind, kind);
        QFETCH(Closer, closer);
        QFETCH(qreal, before);
        QFETCH(bool, commit);
        Run run;
        View *owner = run.view();
        owner->setOpacity(before);
        QPointer<PopUp> p = make(kind, run.view());
        QList<bool> answers;
        // Both start at values the checks below reject, so a handler that never ran cannot pass
        // for a good one.
        qreal opacityAtClose = -1;
        bool openAtClose = true;
        connect(p, &PopUp::closed, this, [&](bool c) {
            answers << c;
            opacityAtClose = owner->opacity();
            openAtClose = p->isOpen();
        });
        showIt(p);
        QVERIFY(created(p));
        trigger(p, closer);
        QVERIFY(answers.isEmpty()); // later than the call that closed it
        QCOMPARE(owner->opacity(), 1.0);
        QVERIFY(QTest::qWaitFor([&] { return !answers.isEmpty(); }, 1000));
        QCOMPARE(answers, QList<bool>{commit});
        QCOMPARE(opacityAtClose, 1.0);
        QVERIFY(!openAtClose);
        QVERIFY(QTest::qWaitFor([&] { return p.isNull(); }, 1000)); // dropped after closing
        // Checked again once the pop-up is gone, to catch a second answer sent on the way out.
        QCOMPARE(answers.size(), 1);
    }

    // With two navigators, a pop-up opens over its opener's active view,
    // whichever navigator was made last.
    void opensOnItsOpenersNavigator()
    {
        Run first;
        Run second;
        // The opener belongs to the navigator made first, so taking the latest navigator would dim
        // the second view and fail the checks below.
        auto *d = new okDialog(first.view());
        d->show();
        QCOMPARE(d->owner(), first.view());
        QCOMPARE(first.view()->opacity(), 0.5);
        QCOMPARE(second.view()->opacity(), 1.0);
        QSignalSpy closed(d, &PopUp::closed);
        d->yes_clickHandler();
        QCOMPARE(first.view()->opacity(), 1.0);
        QVERIFY(closed.wait(1000));
    }

    void ownerIsTheViewAtShow()
    {
        Run run;
        View *owner = run.view();
        auto *d = new okDialog(run.view());
        d->show();
        // From here the active view is another one. Closing must restore the view that was dimmed
        // at show(), which is why the test keeps its own pointer to it.
        run.nav.push<Other>(nullptr);
        QSignalSpy closed(d, &PopUp::closed);
        d->yes_clickHandler();
        QCOMPARE(owner->opacity(), 1.0);
        QCOMPARE(run.view()->opacity(), 1.0);
        QVERIFY(closed.wait(1000));
    }

    void yesnoIconIsReadAtCreation_data()
    {
        QTest::addColumn<QString>("ikon");
        QTest::addColumn<QString>("picture");
        QTest::newRow("question") << "question"
                                  << "../assets/status/question128.png";
        QTest::newRow("info") << "info"
                              << "../assets/status/info128.png";
        QTest::newRow("warning") << "warning"
                                 << "../assets/status/warning128.png";
        // An unknown name, a different case and an empty name all give no picture; the match is
        // exact.
        QTest::newRow("unknown") << "error"
                                 << "";
        QTest::newRow("wrong case") << "Question"
                                    << "";
        QTest::newRow("none") << ""
                              << "";
    }

    void yesnoIconIsReadAtCreation()
    {
        QFETCH(QString, ikon);
        QFETCH(QString, picture);
        Run run;
        auto *d = new yesnoDialog(run.view());
        // The signal marks the moment the icon has been read. Until then ikon may still change,
        // afterwards it has no effect.
        QSignalSpy layout(d, &yesnoDialog::layoutChanged);
        d->show(QStringLiteral("Sure?"));
        d->ikon = ikon; // right after show, in the same handler
        QVERIFY(layout.wait(1000));
        QCOMPARE(d->picture(), picture);
        d->ikon = QStringLiteral("warning"); // too late
        // Gives a queued update the chance to run, so that the unchanged picture below means
        // something.
        runQueued();
        QCOMPARE(d->picture(), picture);
        QCOMPARE(d->message(), QStringLiteral("Sure?"));
        d->no_clickHandler();
    }

    void yesnoWithoutYesCanOnlySayNo()
    {
        Run run;
        auto *d = new yesnoDialog(run.view());
        // Must be set before creation, when the row of buttons is decided;
        // existsFlagsAfterCreationHaveNoEffect() shows the other side.
        d->_yesExists = false;
        QSignalSpy closed(d, &PopUp::closed);
        d->show();
        QVERIFY(created(d));
        QVERIFY(!d->yesShown());
        QVERIFY(d->noShown());
        // The handler is called directly, past the missing button, and must still leave the pop-up
        // open.
        d->yes_clickHandler(); // the button is gone from the row
        runQueued();
        QVERIFY(d->isOpen());
        QVERIFY(closed.isEmpty());
        d->no_clickHandler();
        QVERIFY(closed.wait(1000));
        QCOMPARE(closed.first().first().toBool(), false);
    }

    void existsFlagsAfterCreationHaveNoEffect()
    {
        Run run;
        auto *d = new yesnoDialog(run.view());
        d->show();
        QVERIFY(created(d));
        d->_noExists = false;
        runQueued();
        QVERIFY(d->noShown());
        QSignalSpy closed(d, &PopUp::closed);
        d->no_clickHandler();
        QVERIFY(closed.wait(1000));
    }

    void buttonTextsFollowTheFields_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("yes");
        QTest::addColumn<QString>("no");
        QTest::newRow("tr") << "tr_TR" << QStringLiteral("Evet") << QStringLiteral("Hayır");
        QTest::newRow("en") << "en_US"
                            << "Yes"
                            << "No";
    }

    void buttonTextsFollowTheFields()
    {
        QFETCH(QString, locale);
        QFETCH(QString, yes);
        QFETCH(QString, no);
        // The locale is set before the dialogs are made, so their texts are never read in the
        // previous row's language.
        QVERIFY(Texts::setLocale(locale));
        Run run;
        auto *d = new yesnoDialog(run.view());
        QCOMPARE(d->yesText(), yes); // empty fields show the common texts
        QCOMPARE(d->noText(), no);
        d->show();
        // Attached after show(), so that the count of 1 belongs to the assignment below alone.
        QSignalSpy yesChanged(d, &yesnoDialog::yesChanged);
        d->_yes = QStringLiteral("Sil"); // after show: the button follows at once
        QCOMPARE(yesChanged.size(), 1);
        QCOMPARE(d->yesText(), QStringLiteral("Sil"));
        QCOMPARE(d->property("yesText").toString(), QStringLiteral("Sil"));

        auto *ok = new okDialog(run.view());
        // Holds for the English row too: _ok starts with this fixed text, while an empty _yes or
        // _no follows the locale.
        QCOMPARE(ok->_ok.value(), QStringLiteral("Tamam"));
        ok->show();
        QSignalSpy okChanged(ok, &okDialog::okChanged);
        ok->_ok = QStringLiteral("Oyunlar");
        QCOMPARE(okChanged.size(), 1);
        QCOMPARE(ok->property("_ok").toString(), QStringLiteral("Oyunlar"));
        // Both pop-ups are open over the same view and delete themselves, so guarded pointers are
        // needed to see them go.
        QPointer<PopUp> okGone = ok, dGone = d;
        ok->yes_clickHandler();
        d->yes_clickHandler();
        QTRY_VERIFY(okGone.isNull() && dGone.isNull());
    }

    void okAndWaitingShowTheInfoPicture()
    {
        QCOMPARE(okDialog().picture(), QStringLiteral("../assets/status/info128.png"));
        QCOMPARE(waiting().picture(), QStringLiteral("../assets/status/info128.png"));
    }

    void waitingEndedAfterOutsideTouchOnlyRestoresOpacity()
    {
        Run run;
        View *owner = run.view();
        QPointer<waiting> w = new waiting(run.view());
        QList<bool> answers;
        connect(w, &PopUp::closed, this, [&](bool c) { answers << c; });
        w->show(QStringLiteral("Bekleyin"));
        QVERIFY(created(w));
        w->outsideTouched();
        QCOMPARE(owner->opacity(), 1.0);
        owner->setOpacity(0.4); // something else faded the owner meanwhile
        // The pop-up was already closed by the touch but is not deleted yet. This late call puts
        // the opacity back from 0.4 to 1.0 and adds no second answer: the list ends as one false.
        w->onClick(true);       // the work answered after the learner cancelled
        QCOMPARE(owner->opacity(), 1.0);
        QVERIFY(QTest::qWaitFor([&] { return w.isNull(); }, 1000));
        QCOMPARE(answers, QList<bool>{false});
    }

    void okAndYesnoIgnoreOutsideTouches_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("okDialog") << Kind::Ok;
        QTest::newRow("yesnoDialog") << Kind::YesNo;
    }

    void okAndYesnoIgnoreOutsideTouches()
    {
        QFETCH(Kind, kind);
        Run run;
        PopUp *p = make(kind, run.view());
        showIt(p);
        QVERIFY(created(p));
        p->outsideTouched();
        // A wrongly accepted touch would close only on a later turn, so the queue is run before
        // looking.
        runQueued();
        QVERIFY(p->isOpen());
        QCOMPARE(run.view()->opacity(), 0.5);
        QPointer<PopUp> gone = p;
        // okDialog has no yes/no closer, and trigger() does not check its casts, so the closer is
        // chosen by kind.
        trigger(p, kind == Kind::Ok ? Closer::OkButton : Closer::Yes);
        QTRY_VERIFY(gone.isNull());
    }

    void popUpOpenedFromCloseHandlerKeepsItsDimming_data()
    {
        QTest::addColumn<Kind>("first");
        QTest::addColumn<Closer>("closer");
        QTest::newRow("ok then yes/no") << Kind::Ok << Closer::OkButton;
        QTest::newRow("yes/no then ok") << Kind::YesNo << Closer::No;
        QTest::newRow("waiting then ok") << Kind::Waiting << Closer::Outside;
    }

    // The order at stake: the first pop-up sets the owner to 1.0 as it closes, its closed handler
    // opens the second, which dims to 0.5, and only then is the first deleted. Its deletion must
    // not touch the opacity again, or the second would stand over an undimmed view.
    void popUpOpenedFromCloseHandlerKeepsItsDimming()
    {
        QFETCH(Kind, first);
        QFETCH(Closer, closer);
        Run run;
        View *owner = run.view();
        PopUp *p = make(first, run.view());
        QPointer<PopUp> second;
        connect(p, &PopUp::closed, this, [&] {
            // The two arms have different pointer types, so one is cast to the common base for the
            // conditional to compile.
            second = first == Kind::Ok ? static_cast<PopUp *>(new yesnoDialog(run.view()))
                                       : new okDialog(run.view());
            showIt(second);
        });
        showIt(p);
        QVERIFY(created(p));
        QPointer<PopUp> firstGone = p;
        trigger(p, closer);
        QVERIFY(QTest::qWaitFor([&] { return !second.isNull(); }, 1000));
        QTRY_VERIFY(firstGone.isNull()); // and whatever its close queued has run
        runQueued();
        QVERIFY(second->isOpen());
        QCOMPARE(owner->opacity(), 0.5);
    }
};

TOLVINAR_TEST_MAIN(PopUpsTest)
#include "tst_popups.moc"
