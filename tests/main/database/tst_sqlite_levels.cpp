// The accessor on a real file: opening, reading rules, learners, languages
// and level rows.

#include "StoreFixture.h"
#include "TestMain.h"

#include <QFile>
#include <QMetaProperty>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {
// A record's column list against its properties: the same names in the same
// order, and each column filling the member its property reads.
template <class Record> QStringList columnMismatches()
{
    QStringList wrong;
    const QMetaObject &mo = Record::staticMetaObject;
    constexpr auto columns = Record::columns();
    int k = 0;
    // The column list is a tuple whose entries differ in type, so it is unpacked into a fold over
    // the comma operator. That runs the inner lambda strictly from left to right, which lets k
    // serve as the column's position.
    std::apply(
        [&](auto... column) {
            (
                [&] {
                    const QString name = QString::fromLatin1(column.name);
                    // Gives -1 for a name without a property. That is reported as a mismatch just
                    // below, and the later read is skipped by the p >= 0 test.
                    const int p = mo.indexOfProperty(column.name);
                    // Property indexes count inherited ones first; propertyOffset is the index of
                    // the record's own first property, so column k belongs at offset + k.
                    if (p != mo.propertyOffset() + k)
                        wrong << name + QStringLiteral(": not property %1").arg(k);
                    // A new record for each column: only the member under test is changed, so a
                    // property that reads another member gives that member's default and the
                    // comparison fails.
                    Record probe;
                    using T = std::remove_reference_t<decltype(probe.*(column.member))>;
                    // The probe value has to differ from the member's default, or a swapped member
                    // would go unnoticed. Members that are neither text nor bool must accept 7.
                    if constexpr (std::is_same_v<T, QString>)
                        probe.*(column.member) = QStringLiteral("probe");
                    else if constexpr (std::is_same_v<T, bool>)
                        probe.*(column.member) = true;
                    else
                        probe.*(column.member) = 7;
                    if (p >= 0 &&
                        mo.property(p).readOnGadget(&probe) != QVariant(probe.*(column.member)))
                        wrong << name + QStringLiteral(": fills another member");
                    ++k;
                }(),
                ...);
        },
        columns);
    // The loop only visits columns, so a property with no column is caught here by the count. With
    // 5 columns and 6 properties the list gets one entry, "5 columns for 6 properties".
    if (k != mo.propertyCount() - mo.propertyOffset())
        wrong << QStringLiteral("%1 columns for %2 properties")
                     .arg(k)
                     .arg(mo.propertyCount() - mo.propertyOffset());
    return wrong;
}
} // namespace

// Tests work through SqLite and look at the same database through RawDb, which can check or damage
// tables without going through the accessor's own methods.
class TestSqLiteLevels : public QObject {
    Q_OBJECT

    std::unique_ptr<StoreFixture> m_fixture;

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so every one of them starts
    // from a newly written database with no learners.
    void init()
    {
        m_fixture = std::make_unique<StoreFixture>();
        QVERIFY(m_fixture->ok);
    }
    // Lets go of the old device before the next init. Assignment alone would build the new fixture
    // while the old one still existed.
    void cleanup() { m_fixture.reset(); }

    // Opening the shipped file adds the tokens table and one column in users; repeating it must
    // not add them twice or fail.
    void openAddsTokensAndColumnOncePerFile()
    {
        RawDb raw;
        QVERIFY(!raw.columns(QStringLiteral("users")).contains(QStringLiteral("fbwallshare")));
        QVERIFY(raw.columns(QStringLiteral("tokens")).isEmpty());

        // Taken before the first open, so the test depends on one column being added and not on
        // how many the shipped table has.
        const int userColumns = raw.columns(QStringLiteral("users")).size();
        {
            SqLite first;
            QCOMPARE(raw.columns(QStringLiteral("users")).size(), userColumns + 1);
            QVERIFY(raw.columns(QStringLiteral("users")).contains(QStringLiteral("fbwallshare")));
            QCOMPARE(raw.columns(QStringLiteral("tokens")),
                     (QStringList{QStringLiteral("id"), QStringLiteral("facebook"),
                                  QStringLiteral("google"), QStringLiteral("twitter")}));
        }
        // Later opens find both and add nothing, yet work normally.
        SqLite second;
        // Open at the same time as the second accessor; the learner written through that one is
        // read back through this one below.
        SqLite third;
        QCOMPARE(raw.columns(QStringLiteral("users")).size(), userColumns + 1);
        QCOMPARE(
            raw.count(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'tokens'")),
            1);
        const UserObj u = StoreFixture::registerLearner(second, 1, 3);
        QVERIFY(u.id > 0);
        const std::optional<UserObj> back = third.getUserByID(u.id);
        QVERIFY(back);
        QCOMPARE(back->email, u.email);
        QCOMPARE(back->fbwallshare, false);
        QCOMPARE(third.getLevelsResult(u, StoreFixture::lang(third, 3)).size(), 90);
    }

    // 4096 bytes of 'x' lack the SQLite file header. SQLite checks the header only when it first
    // reads the file, so the throw depends on the constructor doing more than opening.
    void fileThatIsNotADatabaseFailsOnOpen()
    {
        QFile file(SqLite::databasePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(4096, 'x'));
        file.close();
        QVERIFY_THROWS_EXCEPTION(DbError, SqLite());
    }

    void failingStatementThrowsExceptLevelList()
    {
        SqLite db;
        const UserObj u = StoreFixture::registerLearner(db, 1, 3);
        RawDb raw;
        // Taking the table away makes the accessor's later statements on it fail for a reason that
        // has nothing to do with their arguments.
        QVERIFY(raw.exec(QStringLiteral("DROP TABLE userlevels")));
        // The level list shows nothing instead of failing...
        QCOMPARE(db.getLevelsResult(u, StoreFixture::lang(db, 3)).size(), 0);
        // ...every other operation reports the database's error.
        QVERIFY_THROWS_EXCEPTION(DbError, db.getLevel(StoreFixture::key(u, 3, 1)));
        QVERIFY_THROWS_EXCEPTION(DbError, db.myLangs(u.id));
        QVERIFY_THROWS_EXCEPTION(DbError, db.openTillLastLevel(5));
        QVERIFY_THROWS_EXCEPTION(DbError, db.addUserLevel(u.id, 3, 1, 1));
    }

    // NULL reads as 0, false or an empty string, so callers need not tell a column never filled
    // from one holding the default.
    void nullColumnsReadAsDefaults()
    {
        SqLite db;
        RawDb raw;
        QVERIFY(raw.exec(
            QStringLiteral("INSERT INTO users (id, user, email, date, mainlang, isactive, status) "
                           "VALUES (5, NULL, NULL, NULL, NULL, NULL, NULL)")));
        QVERIFY(
            raw.exec(QStringLiteral("INSERT INTO userlevels (userid, levelid, learninglangid, "
                                    "isopen, iscomplate, isactive, "
                                    "levelpoint, activegame, record, lastpart) "
                                    "VALUES (5, 4, 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL)")));

        const std::optional<UserObj> u = db.getUserByID(5);
        QVERIFY(u);
        QCOMPARE(u->user, QString());
        QCOMPARE(u->mainlang, 0);
        QCOMPARE(u->isactive, 0);
        QCOMPARE(u->fbwallshare, false);

        LevelObj key;
        key.userid = 5;
        key.learninglangid = 3;
        key.levelid = 4;
        const std::optional<LevelObj> l = db.getLevel(key);
        QVERIFY(l);
        // Neither levelno nor title was inserted. Both follow from levelid 4, the title being
        // "Seviye " and the number.
        QCOMPARE(l->levelno, 4);
        QCOMPARE(l->title, QStringLiteral("Seviye 4"));
        QCOMPARE(l->isopen, 0);
        QCOMPARE(l->levelpoint, 0);
        QCOMPARE(l->activegame, QString());
        QCOMPARE(l->record, 0);
        QCOMPARE(l->lastpart, 0);
    }

    // Records are filled by column name and member, so a list out of step with the properties
    // would put values in the wrong place without any error.
    void recordColumnsMatchTheirProperties()
    {
        QCOMPARE(columnMismatches<UserObj>(), QStringList());
        QCOMPARE(columnMismatches<langObje>(), QStringList());
        QCOMPARE(columnMismatches<LevelObj>(), QStringList());
        QCOMPARE(columnMismatches<qevObject>(), QStringList());
        QCOMPARE(columnMismatches<WordObj>(), QStringList());
        QCOMPARE(columnMismatches<tokenObject>(), QStringList());
    }

    void readerMatchesColumnsByName()
    {
        // A named connection in memory keeps this test away from the fixture's file and from
        // whatever connections SqLite uses.
        QSqlDatabase mem = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "reader");
        mem.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(mem.open());
        {
            // The block ends the query's life before the connection is removed; Qt warns about
            // removing a connection that is still in use.
            QSqlQuery q(mem);
            // Unknown columns are skipped, NULL keeps the default, text and
            // numbers convert, and of two columns with one name the later counts.
            QVERIFY(q.exec(QStringLiteral(
                "SELECT 1 AS id, 'Seviye 2' AS title, NULL AS levelno, '12' AS levelpoint, "
                "3 AS activegame, 'x' AS nosuch, 9 AS id, 4.0 AS record")));
            // The reader matches names once from the result's layout and can then read rows; it
            // fits only results with that layout.
            const RecordReader<LevelObj> reader(q.record());
            QVERIFY(q.next());
            const LevelObj l = reader.read(q);
            // Two columns are called id, with the values 1 and 9, and the later one is kept.
            QCOMPARE(l.id, 9);
            QCOMPARE(l.title, QStringLiteral("Seviye 2"));
            QCOMPARE(l.levelno, 0);
            QCOMPARE(l.levelpoint, 12);
            QCOMPARE(l.activegame, QStringLiteral("3"));
            QCOMPARE(l.record, 4);
            QCOMPARE(l.lastpart, 0);

            QVERIFY(q.exec(QStringLiteral("SELECT 1 AS fbwallshare, 'ayse' AS user")));
            // The second statement has other columns, so it needs a reader of its own.
            const RecordReader<UserObj> users(q.record());
            QVERIFY(q.next());
            const UserObj u = users.read(q);
            QCOMPARE(u.fbwallshare, true);
            QCOMPARE(u.user, QStringLiteral("ayse"));
        }
        mem.close();
        // The local handle also counts as a use of the connection, so it is replaced by an empty
        // one before removeDatabase.
        mem = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("reader"));
    }

    // Something that is not there gives an empty optional or an empty list, never DbError, which
    // is kept for statements that fail.
    void missingRowsGiveNullAndEmptyLists()
    {
        SqLite db;
        const UserObj u = StoreFixture::registerLearner(db, 1, 3);
        QVERIFY(!db.getUserByID(u.id + 1));
        QVERIFY(!db.getLevel(StoreFixture::key(u, 3, 91))); // a 90-level language
        QVERIFY(!db.getLevel(StoreFixture::key(u, 1, 1)));  // no rows in that language
        QVERIFY(!db.getlastOpenedLevel(StoreFixture::key(u, 1, 1)));
        QCOMPARE(db.getLevelsResult(u, StoreFixture::lang(db, 1)).size(), 0);
        QCOMPARE(db.myLangs(u.id + 1).size(), 0);

        RawDb raw;
        QVERIFY(raw.exec(QStringLiteral("DELETE FROM langs")));
        QCOMPARE(db.getLangs().size(), 0);
    }

    // Two accessors open side by side must not hold stale copies: what one writes, the other reads
    // on its next call, in both directions.
    void accessorsSeeEachOthersWritesAtOnce()
    {
        SqLite a;
        SqLite b;
        const UserObj u = StoreFixture::registerLearner(a, 1, 3);
        QCOMPARE(b.activeMemberExists()->id, u.id);

        LevelObj progress = StoreFixture::key(u, 3, 2);
        progress.levelpoint = 37;
        // The key names the row by learner, language and level; levelpoint is the value being
        // changed.
        a.updatelevels(progress);
        QCOMPARE(b.getLevel(progress)->levelpoint, 37);

        b.updateActiveLevel(progress);
        QCOMPARE(a.getActiveLevel()->levelid, 2);

        // An accessor made afterwards reads the same.
        SqLite c;
        QCOMPARE(c.getLevel(progress)->levelpoint, 37);
    }

    // Follows the steps of a registration in order and checks the return value of each, since the
    // counts differ in what they tell the caller.
    void registrationSequence()
    {
        SqLite db;
        QCOMPARE(db.deactiveAlluser(), 0); // empty table: registration stops

        UserObj u;
        u.user = QStringLiteral("Ada");
        u.email = QStringLiteral("ada@example.org");
        u.date = QStringLiteral("2024-01-01 10:00");
        u.usertype = QStringLiteral("form");
        u.mainlang = 1;
        u.learninglang = 3;
        u.isactive = 1; // not written by createUser
        u.id = db.createUser(u);
        QVERIFY(u.id > 0);
        QCOMPARE(db.getUserByID(u.id)->isactive, 0);
        QVERIFY(!db.activeMemberExists());

        // A second row made active first, so that the deactivation below has an active learner to
        // switch off.
        UserObj leftover = u;
        leftover.email = QStringLiteral("old@example.org");
        leftover.id = db.createUser(leftover);
        QVERIFY(leftover.id > u.id);
        QVERIFY(db.updateActiveUser(leftover.id) == 1);

        // Counts both rows although only one of them was active: the update has no condition on
        // the old value.
        QCOMPARE(db.deactiveAlluser(), 2); // every row of the table
        // An id without a row gives 0, so this result does tell whether a learner was found.
        QCOMPARE(db.updateActiveUser(leftover.id + 100), 0);
        QCOMPARE(db.updateActiveUser(u.id), 1);

        UserObj stranger = u;
        stranger.id = leftover.id + 100;
        stranger.user = QStringLiteral("Nobody");
        // Gives 1 even though no row has this id, so unlike updateActiveUser its result does not
        // say whether a row matched; the count below shows that nothing was written.
        QCOMPARE(db.updateUser(stranger), 1);
        RawDb raw;
        QCOMPARE(raw.count(QStringLiteral("SELECT count(*) FROM users WHERE user = 'Nobody'")), 0);

        u.date = QStringLiteral("backendObjectId");
        u.user = QStringLiteral("Ada L.");
        u.mainlang = 2;
        QCOMPARE(db.updateUser(u), 1);
        // Sets status to 1 for this learner alone; the leftover row is checked at the end and
        // still has 0.
        db.updateUserStatus(u);

        const std::optional<UserObj> active = db.activeMemberExists();
        QVERIFY(active);
        QCOMPARE(active->id, u.id);
        QCOMPARE(active->date, QStringLiteral("backendObjectId"));
        QCOMPARE(active->user, QStringLiteral("Ada L."));
        QCOMPARE(active->mainlang, 2);
        QCOMPARE(active->learninglang, 3);
        QCOMPARE(active->usertype, QStringLiteral("form"));
        QCOMPARE(active->status, 1);
        QCOMPARE(db.getUserByID(leftover.id)->isactive, 0);
        QCOMPARE(db.getUserByID(leftover.id)->status, 0);
    }

    // A levelcount of 0 stands for 90 levels. The other values tried, 1, 7 and 180, all give 180,
    // so the field is not used as the number of rows.
    void levelExecuteByLevelcount_data()
    {
        QTest::addColumn<int>("levelcount");
        QTest::addColumn<int>("rows");
        QTest::newRow("0 gives 90") << 0 << 90;
        QTest::newRow("180 gives 180") << 180 << 180;
        QTest::newRow("1 gives 180") << 1 << 180;
        QTest::newRow("any other gives 180") << 7 << 180;
    }
    void levelExecuteByLevelcount()
    {
        QFETCH(int, levelcount);
        QFETCH(int, rows);
        SqLite db;
        UserObj u;
        u.id = db.createUser(u);
        langObje lang;
        lang.id = 3;
        // The stored language 3 has a levelcount of 0, so the rows giving 180 show that the count
        // comes from the record passed in and not from the langs table.
        lang.levelcount = levelcount;
        QCOMPARE(db.levelExecute(u, lang), 1);

        RawDb raw;
        QCOMPARE(raw.count(QStringLiteral("SELECT count(*) FROM userlevels")), rows);
        // Stored in ascending level id.
        const QList<QVariantList> stored =
            raw.rows(QStringLiteral("SELECT levelid FROM userlevels ORDER BY rowid"));
        for (int k = 0; k < stored.size(); ++k)
            QCOMPARE(stored[k].first().toInt(), k + 1);

        const QList<LevelObj> levels = db.getLevelsResult(u, lang);
        QCOMPARE(levels.size(), rows);
        for (int k = 0; k < levels.size(); ++k) {
            const LevelObj &l = levels[k];
            QCOMPARE(l.levelno, k + 1);
            QCOMPARE(l.levelid, k + 1);
            QCOMPARE(l.userid, u.id);
            QCOMPARE(l.learninglangid, 3);
            // A new learner can enter only the first level; the others wait to be opened.
            QCOMPARE(l.isopen, k == 0 ? 1 : 0);
            QCOMPARE(l.isactive, 0);
            QCOMPARE(l.iscomplate, 0);
            QCOMPARE(l.levelpoint, 0);
            QCOMPARE(l.record, 0);
            QCOMPARE(l.lastpart, 1);
        }
        // Creating the rows makes none of them active; that takes a call to updateActiveLevel.
        QVERIFY(!db.getActiveLevel());
        QCOMPARE(db.getlastOpenedLevel(levels.first())->levelid, 1);
    }

    // Level rows are not written as one unit: after an error the earlier ones stay, so a caller
    // that catches DbError may be left with a partial set.
    void levelExecuteKeepsRowsBeforeAFailure()
    {
        SqLite db;
        UserObj u;
        u.id = db.createUser(u);
        RawDb raw;
        // ABORT undoes just the statement that fired the trigger, so the insert of level 50 fails
        // and levels 1 to 49 remain.
        QVERIFY(raw.exec(QStringLiteral("CREATE TRIGGER stop50 BEFORE INSERT ON userlevels "
                                        "WHEN NEW.levelid = 50 BEGIN SELECT RAISE(ABORT, 'full'); "
                                        "END")));
        QVERIFY_THROWS_EXCEPTION(DbError, db.levelExecute(u, StoreFixture::lang(db, 3)));
        QCOMPARE(raw.count(QStringLiteral("SELECT count(*) FROM userlevels")), 49);
        QCOMPARE(raw.count(QStringLiteral("SELECT max(levelid) FROM userlevels")), 49);
    }

    void myLangsListsTheLearnersLanguages()
    {
        SqLite db;
        const UserObj u = StoreFixture::registerLearner(db, 1, 3);
        QList<langObje> mine = db.myLangs(u.id);
        // Ninety level rows for German still give one entry, as a language is listed once however
        // many levels it has.
        QCOMPARE(mine.size(), 1);
        QCOMPARE(mine.first().id, 3);
        QCOMPARE(mine.first().eng, QStringLiteral("German"));
        QCOMPARE(mine.first().ham, QStringLiteral("almanca"));
        QCOMPARE(mine.first().sortlang, QStringLiteral("de"));
        QCOMPARE(mine.first().levelcount, 0);

        db.levelExecute(u, StoreFixture::lang(db, 16));
        // A row of another learner is not the learner's language.
        db.addUserLevel(u.id + 1, 7, 1, 1);
        mine = db.myLangs(u.id);
        QCOMPARE(mine.size(), 2);
        // The order of the result is not part of what is promised here, so the ids are sorted
        // before comparing.
        QList<int> ids{mine[0].id, mine[1].id};
        std::sort(ids.begin(), ids.end());
        QCOMPARE(ids, (QList<int>{3, 16}));

        QCOMPARE(db.getLangs().size(), sampleLangs().size());
        QCOMPARE(db.getLangs().first().id, sampleLangs().first().id);
    }

    // At most one level is active for a learner, over all languages together and not one per
    // language.
    void oneActiveLevelAcrossLanguages()
    {
        SqLite db;
        const UserObj u = StoreFixture::registerLearner(db, 1, 3);
        db.levelExecute(u, StoreFixture::lang(db, 2));

        QCOMPARE(db.updateActiveLevel(StoreFixture::key(u, 3, 4)), 1);
        QCOMPARE(db.getActiveLevel()->learninglangid, 3);
        // Making level 120 of language 2 active must also clear level 4 of language 3, which is
        // checked below.
        QCOMPARE(db.updateActiveLevel(StoreFixture::key(u, 2, 120)), 1);

        RawDb raw;
        QCOMPARE(raw.count(QStringLiteral("SELECT count(*) FROM userlevels WHERE isactive = 1")),
                 1);
        const std::optional<LevelObj> active = db.getActiveLevel();
        QCOMPARE(active->learninglangid, 2);
        QCOMPARE(active->levelid, 120);
        QCOMPARE(db.getLevel(StoreFixture::key(u, 3, 4))->isactive, 0);
        // Returns every level row of the learner, 270 in all, and not just the single one that was
        // active.
        QCOMPARE(db.deactiveAllLevels(u.id), 90 + 180);
        QVERIFY(!db.getActiveLevel());
    }

    // When the learner has no level rows the result is 0, and the level another learner has active
    // stays as it is.
    void updateActiveLevelWithoutRowsGivesZero()
    {
        SqLite db;
        const UserObj u = StoreFixture::registerLearner(db, 1, 3);
        db.updateActiveLevel(StoreFixture::key(u, 3, 2));
        UserObj other;
        other.id = u.id + 1;
        QCOMPARE(db.updateActiveLevel(StoreFixture::key(other, 3, 2)), 0);
        RawDb raw;
        QCOMPARE(raw.count(QStringLiteral("SELECT count(*) FROM userlevels WHERE isactive = 1")),
                 1);
        QCOMPARE(db.getActiveLevel()->userid, u.id);
    }

    // The count covers only rows that actually change. Level 1 is open from the start, so 5 opens
    // levels 2 to 5, which is 4 rows; 150 opens 2 to 90, which is 89; and 1 opens none.
    void openTillLastLevel_data()
    {
        QTest::addColumn<int>("lastlevel");
        QTest::addColumn<int>("changed");
        QTest::addColumn<int>("lastOpen");
        QTest::newRow("5") << 5 << 4 << 5;
        QTest::newRow("beyond the last level") << 150 << 89 << 90;
        QTest::newRow("1 opens nothing") << 1 << 0 << 1;
    }
    void openTillLastLevel()
    {
        QFETCH(int, lastlevel);
        QFETCH(int, changed);
        QFETCH(int, lastOpen);
        SqLite db;
        const UserObj u = StoreFixture::registerLearner(db, 1, 3); // 90 levels
        QCOMPARE(db.openTillLastLevel(lastlevel), changed);

        const QList<LevelObj> levels = db.getLevelsResult(u, StoreFixture::lang(db, 3));
        QCOMPARE(levels.size(), 90);
        // Checks all 90 rows, so a level opened past the limit fails the test as surely as one
        // left closed below it.
        for (const LevelObj &l : levels)
            QCOMPARE(l.isopen, l.levelid <= lastOpen ? 1 : 0);
        QCOMPARE(db.getlastOpenedLevel(StoreFixture::key(u, 3, 1))->levelid, lastOpen);
    }
};

TOLVINAR_TEST_MAIN(TestSqLiteLevels)
#include "tst_sqlite_levels.moc"
