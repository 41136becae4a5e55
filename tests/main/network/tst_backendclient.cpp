/*
 * Drives BackendClient against a running server and checks both the signals it emits and what the
 * server then holds. Requests are answered later through the event loop, so spies are set up
 * before a call and waited on afterwards. The master key loaded at the start lets the tests read
 * stored objects directly, past the client under test. Server address and client key travel in
 * environment variables shared by the whole process, so a test that changes them has to restore
 * them for those that follow.
 */
#include "main/network/BackendClient.h"

#include "BackendEnv.h"
#include "FreshDevice.h"
#include "ShippedDatabase.h"
#include "StaticHttpServer.h"
#include "TestMain.h"
#include "main/database/SqLite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QUuid>

namespace {
// An upper limit, not a delay: a wait ends as soon as the signal or condition arrives.
constexpr int kWaitMs = 20000;

// The server refuses a second account with the same e-mail, type and language, and the tests
// delete none. A fresh id in the address keeps a repeated run from colliding with accounts of an
// earlier one.
QString uniqueEmail(const char *tag)
{
    return QStringLiteral("%1.%2@example.test")
        .arg(QString::fromLatin1(tag), QUuid::createUuid().toString(QUuid::Id128));
}

// Learning language 7 is also the default of signIn below, so an account made here is found
// without naming the language.
BackendClient::NewUser newUser(const QString &email, const QString &password)
{
    BackendClient::NewUser u;
    u.username = QStringLiteral("Zeynep");
    u.password = password;
    u.email = email;
    u.mainlang = 1;
    u.learninglang = 7;
    u.usertype = QStringLiteral("form");
    u.os = QStringLiteral("Linux");
    u.manufacturer = QStringLiteral("Tester");
    u.model = QStringLiteral("6.4.2");
    u.defaultlang = QStringLiteral("tr");
    return u;
}

// Global because a Qt message handler is a plain function pointer and cannot carry state. While
// recordMessage is installed, messages are collected here and not printed.
QStringList g_messages;
void recordMessage(QtMsgType, const QMessageLogContext &, const QString &msg)
{
    g_messages.append(msg);
}
} // namespace

class tst_BackendClient : public QObject {
    Q_OBJECT

    QString m_masterKey;

    // The stored object, read with the master key (which clients never have).
    QJsonObject masterGet(const QString &path) { return ::masterGet(m_masterKey, path); }

    // Returns the new object id, or an empty string if created did not arrive in time. The failed
    // spy is there only to put the reason into the warning.
    QString create(BackendClient &client, const BackendClient::NewUser &user)
    {
        QSignalSpy created(&client, &BackendClient::created);
        QSignalSpy failed(&client, &BackendClient::failed);
        client.createUser(user);
        if (!created.wait(kWaitMs))
            qWarning() << "create failed:" << failed;
        return created.isEmpty() ? QString() : created.first().first().toString();
    }

    QList<QVariantMap> signIn(BackendClient &client, const QString &email, const QString &pw,
                              int lang = 7)
    {
        QSignalSpy answered(&client, &BackendClient::signedIn);
        client.signIn(email, pw, lang);
        // A timeout gives a list with one marker record, not an empty list. Empty means that the
        // server answered and found no matching account, so the checks for refused sign-ins cannot
        // pass just because no answer came.
        if (!answered.wait(kWaitMs))
            return {{{QStringLiteral("timedOut"), true}}};
        return answered.first().first().value<QList<QVariantMap>>();
    }

private Q_SLOTS:
    // Also called by passwordIsNeverLogged to load the environment again, so it must stay
    // repeatable.
    void initTestCase()
    {
        // The backend fixture's start script writes the server's address and
        // client keys here, and the master key beside it.
        m_masterKey = loadBackendEnv(QStringLiteral(TOLVINAR_BACKEND_ENV_FILE));
        QVERIFY(!m_masterKey.isEmpty());
        QVERIFY(!qEnvironmentVariableIsEmpty("TOLVINAR_BACKEND_URL"));
    }

    void accountRoad()
    {
        BackendClient client;
        const QString email = uniqueEmail("road");
        const QString id = create(client, newUser(email, QStringLiteral("s3cret pass")));
        QVERIFY(!id.isEmpty());

        // Registration search: the count, and no records for the e-mail road.
        QSignalSpy searched(&client, &BackendClient::searched);
        client.registrationSearch(email, QStringLiteral("form"), 7);
        QVERIFY(searched.wait(kWaitMs));
        QCOMPARE(searched.first().at(0).toInt(), 1);
        QVERIFY(searched.first().at(1).value<QList<QVariantMap>>().isEmpty());
        client.registrationSearch(email, QStringLiteral("form"), 3);
        QVERIFY(searched.wait(kWaitMs));
        // The spy keeps its earlier entries, so the second answer is at index 1. It is 0 because
        // the account was made for language 7, not 3.
        QCOMPARE(searched.at(1).at(0).toInt(), 0);

        const QList<QVariantMap> found = signIn(client, email, QStringLiteral("s3cret pass"));
        QCOMPARE(found.size(), 1);
        const QVariantMap r = found.first();
        QCOMPARE(r.value(QStringLiteral("objectId")).toString(), id);
        QCOMPARE(r.value(QStringLiteral("email")).toString(), email);
        QCOMPARE(r.value(QStringLiteral("username")).toString(), QStringLiteral("Zeynep"));
        QCOMPARE(r.value(QStringLiteral("usertype")).toString(), QStringLiteral("form"));
        // The type is checked besides the value, because JSON has a single number type and a
        // record could carry the number as something other than int.
        QCOMPARE(r.value(QStringLiteral("learninglang")).typeId(), QMetaType::Int);
        QCOMPARE(r.value(QStringLiteral("learninglang")).toInt(), 7);
        QCOMPARE(r.value(QStringLiteral("mainlang")).toInt(), 1);
        QCOMPARE(r.value(QStringLiteral("lastlevel")).toInt(), 1);
        QVERIFY(!r.contains(QStringLiteral("passport")));

        // The password differs only in one capital letter. The next line has the right password
        // but the wrong language; both must find no account.
        QCOMPARE(signIn(client, email, QStringLiteral("s3cret Pass")).size(), 0);
        QCOMPARE(signIn(client, email, QStringLiteral("s3cret pass"), 3).size(), 0);

        // Stored as sent, with a server-made hash in place of the password.
        const QJsonObject stored = masterGet(QStringLiteral("classes/user/") + id);
        QCOMPARE(stored.value(QStringLiteral("defaultlang")).toString(), QStringLiteral("tr"));
        QCOMPARE(stored.value(QStringLiteral("model")).toString(), QStringLiteral("6.4.2"));
        QVERIFY(stored.value(QStringLiteral("passport")).toString().startsWith(u'$'));

        // One account per e-mail, type and language: a second create fails.
        QSignalSpy created(&client, &BackendClient::created);
        QSignalSpy failed(&client, &BackendClient::failed);
        client.createUser(newUser(email, QStringLiteral("other pass")));
        QVERIFY(failed.wait(kWaitMs));
        QCOMPARE(created.size(), 0);
        QCOMPARE(failed.first().at(0).toString(), QStringLiteral("create"));
        QVERIFY2(failed.first().at(1).toString().contains(QStringLiteral("137")),
                 qPrintable(failed.first().at(1).toString()));
    }

    void updateLastLevel_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("accepted");
        // These values pin the limits: 0 and 182 are refused while 181 passes. It has to pass
        // because completing level 180 reports 181 as the next id.
        QTest::newRow("next level") << 6 << true;
        QTest::newRow("one past the last") << 181 << true;
        QTest::newRow("zero") << 0 << false;
        QTest::newRow("too high") << 182 << false;
    }

    void updateLastLevel()
    {
        QFETCH(int, value);
        QFETCH(bool, accepted);
        BackendClient client;
        const QString id = create(client, newUser(uniqueEmail("level"), QStringLiteral("pw")));
        QVERIFY(!id.isEmpty());

        QSignalSpy updated(&client, &BackendClient::lastLevelUpdated);
        QSignalSpy failed(&client, &BackendClient::failed);
        client.updateLastLevel(id, value);
        // Waiting for the sum lets either outcome end the wait, so a wrong one shows at once in
        // the next check and not as a timeout.
        QTRY_VERIFY_WITH_TIMEOUT(updated.size() + failed.size() == 1, kWaitMs);
        QCOMPARE(updated.size(), accepted ? 1 : 0);
        if (!accepted) {
            QCOMPARE(failed.first().at(0).toString(), QStringLiteral("update"));
            QVERIFY2(failed.first().at(1).toString().contains(QStringLiteral("102")),
                     qPrintable(failed.first().at(1).toString()));
        }
        const int stored = masterGet(QStringLiteral("classes/user/") + id)
                               .value(QStringLiteral("lastlevel"))
                               .toInt();
        // A refused value must leave the stored one alone, and a new account starts at 1.
        QCOMPARE(stored, accepted ? value : 1);
    }

    void sendLastLevelKeepsItselfAliveUntilAnswered()
    {
        BackendClient client;
        const QString id = create(client, newUser(uniqueEmail("ff"), QStringLiteral("pw")));
        QVERIFY(!id.isEmpty());

        BackendClient::sendLastLevel(id, 12);
        // sendLastLevel returns no object, so its client is found as a child of the application;
        // the client declared above has no parent and is not counted. When the child disappears,
        // the request has ended and the client has deleted itself. The count of 1 holds only if no
        // earlier test left such a client behind.
        QCOMPARE(qApp->findChildren<BackendClient *>().size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(qApp->findChildren<BackendClient *>().isEmpty(), kWaitMs);
        QCOMPARE(masterGet(QStringLiteral("classes/user/") + id)
                     .value(QStringLiteral("lastlevel"))
                     .toInt(),
                 12);

        // A refused update (an unregistered learner's date is no object id)
        // ends the same way.
        BackendClient::sendLastLevel(QStringLiteral("2024-05-01 10:00:00"), 3);
        QTRY_VERIFY_WITH_TIMEOUT(qApp->findChildren<BackendClient *>().isEmpty(), kWaitMs);
    }

    // A completed level opens the next one locally and stores its id as the
    // account's lastlevel, also past the language's last level.
    void completedLevelReachesTheAccount_data()
    {
        QTest::addColumn<int>("level");
        QTest::newRow("level 5") << 5;
        QTest::newRow("last level") << 180;
    }

    void completedLevelReachesTheAccount()
    {
        QFETCH(int, level);
        BackendClient client;
        const QString id = create(client, newUser(uniqueEmail("next"), QStringLiteral("pw")));
        QVERIFY(!id.isEmpty());

        FreshDevice device;
        QVERIFY(writeShippedDatabase(SqLite::databasePath(), sampleLangs()));
        SqLite db;
        UserObj user;
        user.user = QStringLiteral("Ece");
        user.date = id; // a registered learner's date is the account's object id
        user.mainlang = 1;
        user.learninglang = 2;
        user.usertype = QStringLiteral("form");
        user.id = db.createUser(user);
        QVERIFY(user.id > 0);
        db.levelExecute(user, *db.getLangByID(2));
        LevelObj done;
        done.userid = user.id;
        done.learninglangid = 2;
        done.levelid = level;
        // The store reports what it opened; the owner of the client sends it.
        const SqLite::OpenedLevel opened = db.addNextLevel(done);
        QCOMPARE(opened.objectId, std::optional<QString>(id));
        BackendClient::sendLastLevel(*opened.objectId, opened.levelid); // not awaited

        // After level 180 there is no level 181 row to read, so the local check is left out and
        // only the account is compared.
        if (level < 180) {
            LevelObj next = done;
            next.levelid = level + 1;
            QCOMPARE(db.getLevel(next)->isopen, 1);
        }
        // The update is not awaited, so the value has to be fetched from the server anew on each
        // try. A number read once could be the old one for good.
        const auto stored = [&] {
            return masterGet(QStringLiteral("classes/user/") + id)
                .value(QStringLiteral("lastlevel"))
                .toInt();
        };
        QTRY_COMPARE_WITH_TIMEOUT(stored(), level + 1, kWaitMs);
    }

    void reportIsStored()
    {
        BackendClient::Report report;
        // The two trailing spaces are deliberate input: the stored message must equal this text,
        // so nothing may trim it.
        report.message = QStringLiteral("Ses Uyumsuz Kelime Uyumsuz  ");
        report.mainlang = QStringLiteral("Turkish");
        report.learninglang = QStringLiteral("German");
        report.level = 12;
        // The fresh address is what the query further down searches for, so exactly one row can
        // match even if the server holds older reports.
        report.usermail = uniqueEmail("report");
        report.sira = 40;

        BackendClient::sendReport(report);
        QTRY_VERIFY_WITH_TIMEOUT(qApp->findChildren<BackendClient *>().isEmpty(), kWaitMs);

        const QJsonArray rows = masterGet(QStringLiteral("classes/reports?") +
                                          whereEquals(QStringLiteral("usermail"), report.usermail))
                                    .value(QStringLiteral("results"))
                                    .toArray();
        QCOMPARE(rows.size(), 1);
        const QJsonObject row = rows.first().toObject();
        QCOMPARE(row.value(QStringLiteral("message")).toString(), report.message);
        QCOMPARE(row.value(QStringLiteral("learninglang")).toString(), QStringLiteral("German"));
        QCOMPARE(row.value(QStringLiteral("level")).toInt(), 12);
        QCOMPARE(row.value(QStringLiteral("sira")).toInt(), 40);
    }

    void passwordIsNeverLogged()
    {
        const QString password =
            QStringLiteral("do-not-print-%1").arg(QUuid::createUuid().toString());
        g_messages.clear();
        // No check stands between this line and the one that puts the handler back: a failed check
        // returns from the test at once and would leave the handler installed. The inner block
        // also destroys both clients while recording is on, so messages from their destruction are
        // caught.
        const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
        {
            BackendClient client;
            const QString email = uniqueEmail("quiet");
            create(client, newUser(email, password));
            signIn(client, email, password);
            signIn(client, email, password + u'x');
            // and on a failure path too
            qputenv("TOLVINAR_BACKEND_CLIENT_KEY", "wrong");
            BackendClient refused;
            QSignalSpy failed(&refused, &BackendClient::failed);
            refused.signIn(email, password, 7);
            failed.wait(kWaitMs);
        }
        qInstallMessageHandler(previous);
        initTestCase(); // restores the client key
        for (const QString &m : std::as_const(g_messages))
            QVERIFY2(!m.contains(password), qPrintable(m));
    }

    // Failures end each operation with `failed`, never silently.
    void failures_data()
    {
        QTest::addColumn<QString>("where"); // what the back-end address points at
        QTest::addColumn<QString>("clientKey");
        QTest::addColumn<QString>("expect"); // in the message
        // An empty clientKey leaves the real key in place, and an empty expect accepts any message
        // that is not empty. The text is pinned only for the wrong key.
        QTest::newRow("wrong client key") << QStringLiteral("backend") << QStringLiteral("nope")
                                          << QStringLiteral("unauthorized");
        QTest::newRow("no server") << QStringLiteral("closed") << QString() << QString();
        QTest::newRow("not a Parse server") << QStringLiteral("static") << QString() << QString();
        QTest::newRow("server never answers") << QStringLiteral("silent") << QString() << QString();
        QTest::newRow("no address") << QStringLiteral("empty") << QString() << QString();
    }

    void failures()
    {
        QFETCH(QString, where);
        QFETCH(QString, clientKey);
        QFETCH(QString, expect);
        const QByteArray savedUrl = qgetenv("TOLVINAR_BACKEND_URL");
        const QByteArray savedKey = qgetenv("TOLVINAR_BACKEND_CLIENT_KEY");

        StaticHttpServer staticServer(QDir::tempPath());
        // Listens but never reads or answers, so a request sent there can end only through the
        // transfer timeout.
        QTcpServer silent;
        QString url;
        if (where == u"backend") {
            url = QString::fromUtf8(savedUrl);
        } else if (where == u"closed") {
            // Listening for a moment yields a free port number. The probe closes at the end of
            // this branch, so by the time the client calls, nothing listens there and the
            // connection is refused.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            url = QStringLiteral("http://127.0.0.1:%1/parse").arg(probe.serverPort());
        } else if (where == u"static") {
            QVERIFY(staticServer.listen());
            url = staticServer.baseUrl() + QStringLiteral("parse");
        } else if (where == u"silent") {
            QVERIFY(silent.listen(QHostAddress::LocalHost));
            url = QStringLiteral("http://127.0.0.1:%1/parse").arg(silent.serverPort());
        }
        qputenv("TOLVINAR_BACKEND_URL", url.toUtf8());
        if (!clientKey.isEmpty())
            qputenv("TOLVINAR_BACKEND_CLIENT_KEY", clientKey.toUtf8());

        BackendClient client;
        // Half a second keeps the silent case short and far below kWaitMs, so the client's own
        // timeout ends the request before the test gives up.
        client.setTransferTimeout(500);
        QSignalSpy failed(&client, &BackendClient::failed);
        QSignalSpy answered(&client, &BackendClient::signedIn);
        QSignalSpy searched(&client, &BackendClient::searched);
        client.signIn(QStringLiteral("a@example.test"), QStringLiteral("pw"), 7);
        client.registrationSearch(QStringLiteral("a@example.test"), QStringLiteral("form"), 7);
        // Both calls must return before any failure is reported, also with no address at all. A
        // caller can therefore rely on its code after the call running before its failure handler.
        QCOMPARE(failed.size(), 0); // never inside the call
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 2, kWaitMs);

        // Restored before the remaining checks, because a failing one returns from the test and
        // later tests would run with the broken address or key.
        qputenv("TOLVINAR_BACKEND_URL", savedUrl);
        qputenv("TOLVINAR_BACKEND_CLIENT_KEY", savedKey);
        QCOMPARE(answered.size(), 0);
        QCOMPARE(searched.size(), 0);
        // The two requests run independently and may fail in either order, so the names are sorted
        // before they are compared.
        QStringList operations = {failed.at(0).at(0).toString(), failed.at(1).at(0).toString()};
        operations.sort();
        QCOMPARE(operations, QStringList({QStringLiteral("search"), QStringLiteral("signIn")}));
        const QString message = failed.first().at(1).toString();
        QVERIFY(!message.isEmpty());
        if (!expect.isEmpty())
            QVERIFY2(message.contains(expect), qPrintable(message));
    }
};

TOLVINAR_TEST_MAIN(tst_BackendClient)
#include "tst_backendclient.moc"
