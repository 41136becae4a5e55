// The window's view stack: what the navigator's mirror relies on. Views fill
// it, arrive as asked, and once a move has settled only the top one shows,
// upright and in place; the window driver waits for its moves.
#include "TestMain.h"
#include "UiDriver.h"
#include "platform/QmlHost.h"
#include "platform/Transition.h"
#include "views/Start.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(TolvinarPlugin)

class ViewStackTest : public QObject {
    Q_OBJECT

    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_root;
    QQuickWindow *m_window = nullptr;
    QQuickItem *m_stack = nullptr;
    QList<QQuickItem *> m_views;

    // A view that counts the taps it gets.
    QQuickItem *view(const QString &name)
    {
        QQmlComponent c(&m_engine);
        c.setData("import QtQuick\nRectangle { color: 'teal'; property int taps: 0\n"
                  "MouseArea { anchors.fill: parent; onClicked: parent.taps++ } }",
                  QUrl(QStringLiteral("qrc:/Tolvinar/test/view.qml")));
        auto *item = qobject_cast<QQuickItem *>(c.create());
        item->setObjectName(name);
        m_views << item;
        return item;
    }
    void push(QQuickItem *item, Transition transition)
    {
        QVERIFY(QMetaObject::invokeMethod(m_root.get(), "pushView",
                                          Q_ARG(QVariant, QVariant::fromValue(item)),
                                          Q_ARG(QVariant, int(transition))));
    }
    void call(const char *method) { QVERIFY(QMetaObject::invokeMethod(m_stack, method)); }
    bool busy() const { return m_stack->property("busy").toBool(); }
    QQuickItem *current() const { return m_stack->property("currentItem").value<QQuickItem *>(); }
    int depth() const { return m_stack->property("depth").toInt(); }
    // Where it shows, turns and slides included.
    QRectF shown(QQuickItem *item) const { return item->mapRectToScene(item->boundingRect()); }
    QRectF whole() const { return QRectF(0, 0, m_window->width(), m_window->height()); }

private Q_SLOTS:
    void init()
    {
        m_engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent c(&m_engine);
        c.setData("import QtQuick\nimport Tolvinar\nWindow { width: 240; height: 360; visible: "
                  "true\nfunction pushView(item, transition) { stack.push(item, transition) }\n"
                  "ViewStack { id: stack; objectName: 'stack'; anchors.fill: parent; focus: true "
                  "} }",
                  QUrl(QStringLiteral("qrc:/Tolvinar/test/stack.qml")));
        m_root.reset(c.create());
        QVERIFY2(m_root, qPrintable(c.errorString()));
        m_window = qobject_cast<QQuickWindow *>(m_root.get());
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        m_stack = UiDriver::find(m_window, QStringLiteral("stack"));
        QVERIFY(m_stack);
    }
    void cleanup()
    {
        qDeleteAll(m_views);
        m_views.clear();
        m_root.reset();
    }

    // A visual asked for while its file still compiles on the loader thread
    // waits for it and is made whole.
    void preparedVisualIsMadeWhileItCompiles()
    {
        QmlHost host(&m_engine, m_window);
        Start start;
        const QString ui = QStringLiteral("views/StartUi.qml");
        host.prepare({ui, ui});
        std::unique_ptr<QQuickItem> item(host.createVisual(ui, &start));
        QVERIFY(item);
        QCOMPARE(item->property("view").value<QObject *>(), &start);
    }

    // Files prepared together compile one after the other; one asked for
    // while it compiles or still waits its turn is made whole, and so is
    // the rest.
    void preparedVisualsAreMadeInEitherOrder_data()
    {
        QTest::addColumn<bool>("waitingOneFirst");
        QTest::newRow("in the prepared order") << false;
        QTest::newRow("the waiting one first") << true;
    }
    void preparedVisualsAreMadeInEitherOrder()
    {
        QFETCH(bool, waitingOneFirst);
        QmlHost host(&m_engine, m_window);
        Start start, other;
        const QStringList uis{QStringLiteral("views/StartUi.qml"),
                              QStringLiteral("views/PlaceholderUi.qml")};
        host.prepare(uis);
        QList<std::pair<QString, Start *>> order{{uis[0], &start}, {uis[1], &other}};
        if (waitingOneFirst)
            std::swap(order[0], order[1]);
        for (const auto &[ui, logic] : order) {
            std::unique_ptr<QQuickItem> item(host.createVisual(ui, logic));
            QVERIFY2(item, qPrintable(ui));
            QCOMPARE(item->property("view").value<QObject *>(), logic);
        }
    }

    void pushThenPop_data()
    {
        QTest::addColumn<Transition>("transition");
        QTest::newRow("at once") << Transition::None;
        QTest::newRow("from the side") << Transition::Default;
        QTest::newRow("downward") << Transition::SlideDown;
        QTest::newRow("upward") << Transition::SlideUp;
        QTest::newRow("card down") << Transition::FlipDown;
        QTest::newRow("card up") << Transition::FlipUp;
    }
    void pushThenPop()
    {
        QFETCH(Transition, transition);
        QQuickItem *first = view(QStringLiteral("first"));
        QQuickItem *second = view(QStringLiteral("second"));
        push(first, Transition::None);
        QVERIFY(!busy());
        push(second, transition);
        const bool moves = transition != Transition::None;
        QCOMPARE(busy(), moves);
        QCOMPARE(UiDriver::settled(m_window), !moves);
        QCOMPARE(current(), second);
        QCOMPARE(depth(), 2);
        QVERIFY(second->hasActiveFocus());
        QCOMPARE(first->isVisible(), moves); // it leaves in sight
        // A tap while it arrives reaches nothing.
        if (moves) {
            QTest::mouseClick(m_window, Qt::LeftButton, {}, QPoint(120, 300));
            QCOMPARE(second->property("taps").toInt() + first->property("taps").toInt(), 0);
        }
        QVERIFY(UiDriver::waitSettled(m_window));
        QVERIFY(!first->isVisible());
        QVERIFY(second->isVisible());
        QCOMPARE(shown(second), whole());
        QVERIFY(UiDriver::click(m_window, QStringLiteral("second")));
        QCOMPARE(second->property("taps").toInt(), 1);

        // Back: the one below returns from the side, upright and in place,
        // even after a vertical exit or a turn; the other is hidden.
        call("pop");
        QVERIFY(busy());
        QCOMPARE(current(), first);
        QCOMPARE(depth(), 1);
        QVERIFY(first->isVisible());
        QVERIFY(first->hasActiveFocus());
        QVERIFY(UiDriver::waitSettled(m_window));
        QVERIFY(!second->isVisible());
        QCOMPARE(shown(first), whole());

        // Views follow the stack's size.
        m_window->resize(300, 400);
        QTRY_COMPARE(shown(first), whole());
    }

    // A move asked for during another ends the first where it would have
    // ended: only the newest view shows, in place.
    void pushDuringAMove_data()
    {
        QTest::addColumn<Transition>("first");
        QTest::addColumn<Transition>("then");
        QTest::newRow("side, then side") << Transition::Default << Transition::Default;
        QTest::newRow("card, then down") << Transition::FlipDown << Transition::SlideDown;
        QTest::newRow("down, then at once") << Transition::SlideDown << Transition::None;
    }
    void pushDuringAMove()
    {
        QFETCH(Transition, first);
        QFETCH(Transition, then);
        QQuickItem *a = view(QStringLiteral("a"));
        QQuickItem *b = view(QStringLiteral("b"));
        QQuickItem *c = view(QStringLiteral("c"));
        push(a, Transition::None);
        push(b, first);
        QTest::qWait(60);
        QVERIFY(busy());
        push(c, then);
        QVERIFY(!a->isVisible());
        QVERIFY(UiDriver::waitSettled(m_window));
        QVERIFY(!a->isVisible());
        QVERIFY(!b->isVisible());
        QCOMPARE(shown(c), whole());
        call("pop");
        QVERIFY(UiDriver::waitSettled(m_window));
        QCOMPARE(shown(b), whole());
        QVERIFY(!c->isVisible());
    }

    // Clearing takes every view out of the window at once; the next view
    // then stands alone.
    void clearThenStartAgain()
    {
        QQuickItem *a = view(QStringLiteral("a"));
        QQuickItem *b = view(QStringLiteral("b"));
        push(a, Transition::None);
        push(b, Transition::Default);
        call("clear");
        QVERIFY(!busy());
        QCOMPARE(depth(), 0);
        QCOMPARE(current(), nullptr);
        for (QQuickItem *gone : {a, b}) {
            QVERIFY(!gone->isVisible());
            QCOMPARE(gone->parentItem(), nullptr);
        }
        QQuickItem *c = view(QStringLiteral("c"));
        push(c, Transition::None);
        QVERIFY(UiDriver::waitSettled(m_window));
        QCOMPARE(depth(), 1);
        QCOMPARE(shown(c), whole());
    }
};

TOLVINAR_TEST_MAIN(ViewStackTest)
#include "tst_viewstack_ui.moc"
