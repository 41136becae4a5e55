// The accessor on a real file: level progress, word rows and the operations
// no screen uses.

#include "StoreFixture.h"
#include "TestMain.h"
#include "platform/Logging.h"
#include "records/ViewData.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace {

// Picks the accessor call that a data row runs. Rows carry it as int, which test data can hold
// without registration, and the test casts it back before its switch.
enum class LevelOp { Points, Complete, ActiveGame, Record, LastPart };

// userlevels columns in table order, for naming a changed column.
const QStringList kLevelColumns{QStringLiteral("userid"),         QStringLiteral("levelid"),
                                QStringLiteral("learninglangid"), QStringLiteral("isopen"),
                                QStringLiteral("iscomplate"),     QStringLiteral("isactive"),
                                QStringLiteral("levelpoint"),     QStringLiteral("activegame"),
                                QStringLiteral("record"),         QStringLiteral("lastpart")};

// Columns are selected in the order of kLevelColumns, so index c of a row and name c of the list
// belong together; changes relies on it. Rowid order puts a row at the same place in two snapshots
// as long as none is added or removed between them.
QList<QVariantList> levelRows(RawDb &raw)
{
    return raw.rows(QStringLiteral("SELECT ") + kLevelColumns.join(u',') +
                    QStringLiteral(" FROM userlevels ORDER BY rowid"));
}

// "levelid:column" for every value that differs between two snapshots.
QStringList changes(const QList<QVariantList> &before, const QList<QVariantList> &after)
{
    QStringList out;
    // Rows are paired by position, so differing sizes must end here: an index valid in one list
    // could lie past the end of the other.
    if (before.size() != after.size())
        return {QStringLiteral("row count %1 -> %2").arg(before.size()).arg(after.size())};
    // Entries come out in row order, then column order, so iscomplate stands before levelpoint. If
    // isopen goes from 0 to 1 for learner 1 on level 6 of language 3, the entry is "u1 l6
    // lang3:isopen". The ids are taken from the older snapshot.
    for (int r = 0; r < before.size(); ++r)
        for (int c = 0; c < kLevelColumns.size(); ++c)
            if (before[r][c] != after[r][c])
                out.append(QStringLiteral("u%1 l%2 lang%3:%4")
                               .arg(before[r][0].toInt())
                               .arg(before[r][1].toInt())
                               .arg(before[r][2].toInt())
                               .arg(kLevelColumns[c]));
    return out;
}

QList<QVariantList> wordRows(RawDb &raw)
{
    return raw.rows(QStringLiteral("SELECT * FROM words ORDER BY id"));
}

// The texts are derived from the key and the word number, so a test can build the same word again
// and compare it with what was read. Key trde12 with number 9 gives "ana 9", "Wort 9",
// "/s/trde12/9.mp3" and "/p/9.png".
qevObject word(int userid, const QString &key, int wordID)
{
    qevObject q;
    q.userid = userid;
    q.wordlevel = key;
    q.wordID = wordID;
    q.mainword = QStringLiteral("ana %1").arg(wordID);
    q.learningword = QStringLiteral("Wort %1").arg(wordID);
    q.ses = QStringLiteral("/s/%1/%2.mp3").arg(key).arg(wordID);
    q.img = QStringLiteral("/p/%1.png").arg(wordID);
    return q;
}

// A package is 40 words numbered 1 to 40. Reversed, the first insert gets 41 - 1 = 40 and the last
// 41 - 40 = 1, so row order and word order run against each other.
void insertPackage(SqLite &db, int userid, const QString &key, bool reversed = false)
{
    for (int i = 1; i <= 40; ++i)
        db.insertQevObject(word(userid, key, reversed ? 41 - i : i));
}

} // namespace

// Several tests count whole tables, which works only because init gives each test a new fixture.
// RawDb reads the tables with plain SQL, so a mistake shared by the accessor's own write and read
// still shows.
class TestSqLiteProgress : public QObject {
    Q_OBJECT

    std::unique_ptr<StoreFixture> m_fixture;

    // The learner studies German (90 levels) and English (180 levels) with
    // Turkish as main language; another learner has German rows too, so a
    // statement missing a key column touches a row it should not.
    struct World {
        UserObj learner;
        UserObj other;
    };
    static World makeWorld(SqLite &db)
    {
        World w;
        w.learner = StoreFixture::registerLearner(db, 1, 3);
        db.levelExecute(w.learner, StoreFixture::lang(db, 2));
        // The copy keeps the learner's fields, date included, and only the id is replaced. A
        // statement that chose rows by something other than the id would hit both learners.
        w.other = w.learner;
        w.other.id = db.createUser(w.other);
        db.levelExecute(w.other, StoreFixture::lang(db, 3));
        return w;
    }

    static ViewData viewData(const UserObj &u, SqLite &db, int learnl, int lessonNo)
    {
        ViewData d;
        d.user = u;
        d.mainl = StoreFixture::lang(db, u.mainlang);
        d.learnl = StoreFixture::lang(db, learnl);
        d.lessonNo = lessonNo;
        return d;
    }

private Q_SLOTS:
    void init()
    {
        m_fixture = std::make_unique<StoreFixture>();
        QVERIFY(m_fixture->ok);
    }
    void cleanup() { m_fixture.reset(); }

    // The columns list must follow table order, because the test compares it as an ordered list;
    // column and stored name the one value that is read back. Results differ by operation:
    // updateActiveGame is expected to give 0 although it changes its row, so 0 does not mean that
    // nothing was written.
    void levelUpdatesTouchOnlyTheirRow_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<int>("result"); // -1: the operation gives nothing
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("updatelevels")
            << int(LevelOp::Points) << -1
            << QStringList{QStringLiteral("iscomplate"), QStringLiteral("levelpoint")}
            << QStringLiteral("levelpoint") << QVariant(160);
        QTest::newRow("makeLevelComplated")
            << int(LevelOp::Complete) << 1 << QStringList{QStringLiteral("iscomplate")}
            << QStringLiteral("iscomplate") << QVariant(1);
        QTest::newRow("updateActiveGame")
            << int(LevelOp::ActiveGame) << 0 << QStringList{QStringLiteral("activegame")}
            << QStringLiteral("activegame") << QVariant(QStringLiteral("f"));
        QTest::newRow("updatelevelRecord")
            << int(LevelOp::Record) << -1 << QStringList{QStringLiteral("record")}
            << QStringLiteral("record") << QVariant(420);
        QTest::newRow("updatelastpart")
            << int(LevelOp::LastPart) << 1 << QStringList{QStringLiteral("lastpart")}
            << QStringLiteral("lastpart") << QVariant(6);
    }
    void levelUpdatesTouchOnlyTheirRow()
    {
        QFETCH(int, op);
        QFETCH(int, result);
        QFETCH(QStringList, columns);
        QFETCH(QString, column);
        QFETCH(QVariant, stored);

        SqLite db;
        const World w = makeWorld(db);
        RawDb raw;
        // Taken after the world is built, so the difference holds nothing but the operation's
        // effect. It covers 90 + 180 + 90 = 360 rows, among them level 7 of the other learner and
        // of language 2.
        const QList<QVariantList> before = levelRows(raw);

        LevelObj level = StoreFixture::key(w.learner, 3, 7);
        int got = -1;
        switch (LevelOp(op)) {
        case LevelOp::Points:
            level.levelpoint = 160;
            level.iscomplate = 1;
            db.updatelevels(level);
            break;
        case LevelOp::Complete:
            got = db.makeLevelComplated(level);
            break;
        case LevelOp::ActiveGame:
            got = db.updateActiveGame(level, QStringLiteral("f"));
            break;
        case LevelOp::Record:
            db.updatelevelRecord(level, 420);
            break;
        case LevelOp::LastPart:
            got = db.updatelastpart(level, 6);
            break;
        }
        QCOMPARE(got, result);

        QStringList expected;
        for (const QString &c : columns)
            expected.append(QStringLiteral("u%1 l7 lang3:%2").arg(w.learner.id).arg(c));
        QCOMPARE(changes(before, levelRows(raw)), expected);

        const std::optional<LevelObj> back = db.getLevel(level);
        QVERIFY(back);
        // The data row gives the field by name, so it is looked up through the meta-object. This
        // needs the property of LevelObj to be spelled like its column in userlevels.
        const QMetaProperty prop = LevelObj::staticMetaObject.property(
            LevelObj::staticMetaObject.indexOfProperty(column.toLatin1().constData()));
        QCOMPARE(prop.readOnGadget(&*back), stored);
    }

    // updatelevels stores the completion flag it is handed and does not protect an earlier
    // completion: saving 159 points with iscomplate 0 undoes makeLevelComplated. A caller must
    // pass the flag that belongs to the points. The repeated makeLevelComplated gives 1 again, so
    // its result cannot tell a new completion from an old one.
    void updatelevelsClearsACompletion()
    {
        SqLite db;
        const World w = makeWorld(db);
        LevelObj level = StoreFixture::key(w.learner, 3, 3);
        QCOMPARE(db.makeLevelComplated(level), 1);
        QCOMPARE(db.makeLevelComplated(level), 1); // already complete: stays so
        QCOMPARE(db.getLevel(level)->iscomplate, 1);

        level.levelpoint = 159;
        level.iscomplate = 0;
        db.updatelevels(level);
        const std::optional<LevelObj> back = db.getLevel(level);
        QCOMPARE(back->iscomplate, 0);
        QCOMPARE(back->levelpoint, 159);
    }

    // The record is overwritten, not raised: 500 followed by 200 leaves 200. Keeping the best
    // score is up to the caller, who must compare before calling.
    void updatelevelRecordWritesLowerScores()
    {
        SqLite db;
        const World w = makeWorld(db);
        const LevelObj level = StoreFixture::key(w.learner, 2, 150);
        db.updatelevelRecord(level, 500);
        db.updatelevelRecord(level, 200);
        QCOMPARE(db.getLevel(level)->record, 200);
    }

    // The last level depends on the language, so level 90 appears for both. In language 2, with
    // 180 levels, it opens level 91; in language 3 it is the end and no row follows.
    void addNextLevel_data()
    {
        QTest::addColumn<int>("langid");
        QTest::addColumn<int>("levelid");
        QTest::addColumn<bool>("opensNext");
        QTest::newRow("level 5 of 90") << 3 << 5 << true;
        QTest::newRow("level 90 of 180") << 2 << 90 << true;
        QTest::newRow("last of 90") << 3 << 90 << false;
        QTest::newRow("last of 180") << 2 << 180 << false;
    }
    void addNextLevel()
    {
        QFETCH(int, langid);
        QFETCH(int, levelid);
        QFETCH(bool, opensNext);
        SqLite db;
        const World w = makeWorld(db);
        RawDb raw;
        const QList<QVariantList> before = levelRows(raw);

        const LevelObj level = StoreFixture::key(w.learner, langid, levelid);
        // It reports the next id, past the last level too, with the learner's object id.
        const SqLite::OpenedLevel opened = db.addNextLevel(level);
        QCOMPARE(opened.levelid, levelid + 1);
        QCOMPARE(opened.objectId, std::optional<QString>(w.learner.date));
        const QList<QVariantList> once = levelRows(raw);
        // At most one cell of one row may change, and after the last level none, since there is no
        // row 91 or 181 to open. The reported id still rises by one there, so it does not prove
        // that such a level exists.
        const QStringList expected = opensNext ? QStringList{QStringLiteral("u%1 l%2 lang%3:isopen")
                                                                 .arg(w.learner.id)
                                                                 .arg(levelid + 1)
                                                                 .arg(langid)}
                                               : QStringList{};
        QCOMPARE(changes(before, once), expected);
        if (opensNext)
            QCOMPARE(db.getlastOpenedLevel(level)->levelid, levelid + 1);

        // A second completion of the same level leaves the same state.
        QCOMPARE(db.addNextLevel(level).levelid, levelid + 1);
        QCOMPARE(levelRows(raw), once);
    }

    void addNextLevelWithoutLearnerRowStillOpens()
    {
        SqLite db;
        // Only level 1 starts open, and no learner is created for id 77. Opening the next level
        // works without that learner; just the object id, which comes from the learner's date, is
        // absent.
        for (int k = 1; k <= 3; ++k)
            db.addUserLevel(77, 3, k, k == 1 ? 1 : 0);
        LevelObj level;
        level.userid = 77;
        level.learninglangid = 3;
        level.levelid = 1;
        // Without a learner row there is no one to tell.
        const SqLite::OpenedLevel opened = db.addNextLevel(level);
        QCOMPARE(opened.levelid, 2);
        QVERIFY(!opened.objectId);
        QCOMPARE(db.getlastOpenedLevel(level)->levelid, 2);
    }

    void getWordsResultReadsTheLevelPackageInOrder()
    {
        SqLite db;
        const World w = makeWorld(db);
        // Without the key index a table scan returns insertion order, so the
        // reversed package shows whether the read sorts.
        QVERIFY(RawDb().exec(QStringLiteral("DROP INDEX words_key")));
        // Keys are main sortlang + learning sortlang + level number.
        insertPackage(db, w.learner.id, QStringLiteral("trde12"), /*reversed=*/true);
        // Keys trde1 and trde120 would be mixed up with trde12 by a prefix match, and the other
        // learner owns a package under the very same key. Exactly 40 words come back only if key
        // and user both match in full.
        insertPackage(db, w.learner.id, QStringLiteral("trde1"));
        insertPackage(db, w.learner.id, QStringLiteral("trde120"));
        insertPackage(db, w.other.id, QStringLiteral("trde12"));

        const QList<qevObject> words = db.getWordsResult(viewData(w.learner, db, 3, 12));
        QCOMPARE(words.size(), 40);
        for (int i = 0; i < 40; ++i) {
            const qevObject &q = words[i];
            QCOMPARE(q.wordID, i + 1);
            QCOMPARE(q.userid, w.learner.id);
            QCOMPARE(q.wordlevel, QStringLiteral("trde12"));
            QCOMPARE(q.successpoint, 0);
            const qevObject sent = word(w.learner.id, QStringLiteral("trde12"), i + 1);
            QCOMPARE(q.mainword, sent.mainword);
            QCOMPARE(q.learningword, sent.learningword);
            QCOMPARE(q.ses, sent.ses);
            QCOMPARE(q.img, sent.img);
            QVERIFY(q.id > 0);
        }
        QCOMPARE(db.getWordsResult(viewData(w.learner, db, 3, 1)).first().wordlevel,
                 QStringLiteral("trde1"));
        // A level never built, and the same level in another learning language.
        QCOMPARE(db.getWordsResult(viewData(w.learner, db, 3, 7)).size(), 0);
        QCOMPARE(db.getWordsResult(viewData(w.learner, db, 2, 12)).size(), 0);
    }

    void getWordsResultTakesMainLanguageFromLearner()
    {
        SqLite db;
        const World w = makeWorld(db);
        insertPackage(db, w.learner.id, QStringLiteral("trkr4"));
        // The learner's main language supplies the tr in trkr4. A key built from mainl, set to
        // language 2 below, would start differently and find no words, so the 40 words show that
        // user.mainlang is the source.
        ViewData d = viewData(w.learner, db, 16, 4);
        d.mainl = StoreFixture::lang(db, 2); // not the key's source
        QCOMPARE(db.getWordsResult(d).size(), 40);
    }

    void getWordsResultWithoutKeyPartsFails_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::newRow("user") << QStringLiteral("user");
        QTest::newRow("learnl") << QStringLiteral("learnl");
        QTest::newRow("lessonNo") << QStringLiteral("lessonNo");
        QTest::newRow("main language row") << QStringLiteral("mainlang");
    }
    void getWordsResultWithoutKeyPartsFails()
    {
        QFETCH(QString, missing);
        SqLite db;
        const World w = makeWorld(db);
        ViewData d = viewData(w.learner, db, 3, 12);
        if (missing == u"user")
            d.user.reset();
        else if (missing == u"learnl")
            d.learnl.reset();
        else if (missing == u"lessonNo")
            d.lessonNo.reset();
        else
            d.user->mainlang = 999;
        // A missing part is an error and not an empty list, because an empty list already has a
        // meaning: a level whose words were never built.
        QVERIFY_THROWS_EXCEPTION(DbError, db.getWordsResult(d));
    }

    // Silent unless asked for; then a failure a screen absorbs names its place
    // and the database's text.
    void anAbsorbedFailureIsTracedWhenTheStoreTraceIsOn()
    {
        // Rules from the environment may have switched the category on already, so the silent
        // default can be checked only when that variable is empty.
        if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
            QVERIFY(!lcStore().isDebugEnabled() && !lcStore().isInfoEnabled());
        SqLite db;
        const World w = makeWorld(db);
        ViewData d = viewData(w.learner, db, 3, 12);
        d.user->mainlang = 999;
        // Filter rules hold for the whole process. The guard clears them on each way out, also
        // when a failed check returns early, so tracing does not spill into later tests.
        QLoggingCategory::setFilterRules(QStringLiteral("tolvinar.store.debug=true"));
        const auto off = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
        // Must be registered before the message is printed; Qt Test fails the test if no match
        // arrives. The pattern demands the file of the dbGuard call but leaves the line number
        // open, and it lets the code be negative.
        QTest::ignoreMessage(
            QtDebugMsg, QRegularExpression(QStringLiteral(
                            R"(^absorbed at tst_sqlite_progress\.cpp:\d+: .+ \(code -?\d+\)$)")));
        QVERIFY(!dbGuard([&] { db.getWordsResult(d); }));
    }

    void removeDBVariablesDeletesOneLevelOfOneLanguage()
    {
        SqLite db;
        const World w = makeWorld(db);
        LevelObj level = StoreFixture::key(w.learner, 3, 12);
        level.levelpoint = 88;
        db.updatelevels(level);
        // Five packages make 200 words; each of the four besides the target differs from it in one
        // part: level number, language or learner. After the call 160 remain, and the 40 still
        // under trde12 are the other learner's. The level row keeps its 88 points, as words are
        // deleted but progress is not.
        insertPackage(db, w.learner.id, QStringLiteral("trde12"));
        insertPackage(db, w.learner.id, QStringLiteral("trde1"));
        insertPackage(db, w.learner.id, QStringLiteral("trde120"));
        insertPackage(db, w.learner.id, QStringLiteral("tren12"));
        insertPackage(db, w.other.id, QStringLiteral("trde12"));

        RawDb raw;
        QCOMPARE(db.removeDBVariables(level), 40);
        QCOMPARE(db.getWordsResult(viewData(w.learner, db, 3, 12)).size(), 0);
        QCOMPARE(raw.count(QStringLiteral("SELECT count(*) FROM words")), 4 * 40);
        QCOMPARE(raw.count(QStringLiteral("SELECT count(*) FROM words WHERE wordlevel = 'trde12'")),
                 40);
        QCOMPARE(db.getLevel(level)->levelpoint, 88);
        QCOMPARE(db.removeDBVariables(level), 0);

        // An id without a users row gives 0 rather than an exception, and the 160 remaining words
        // stay.
        LevelObj stranger = level;
        stranger.userid = w.other.id + 50; // no users row
        QCOMPARE(db.removeDBVariables(stranger), 0);
        QCOMPARE(raw.count(QStringLiteral("SELECT count(*) FROM words")), 4 * 40);
    }

    // changedRow depends on the insert order in the test: trde12 goes in first and ascending, so
    // word 9 sits at index 8. Each of the other rows breaks one part of the key, either number,
    // level key or learner, and must change nothing.
    void updatewordsChangesTheKeyedWordOnly_data()
    {
        QTest::addColumn<QString>("wordlevel");
        QTest::addColumn<int>("wordID");
        QTest::addColumn<bool>("otherUser");
        QTest::addColumn<int>("changedRow"); // index in stored order, -1 for none
        QTest::newRow("existing word") << QStringLiteral("trde12") << 9 << false << 8;
        QTest::newRow("no such word number") << QStringLiteral("trde12") << 41 << false << -1;
        QTest::newRow("no such level key") << QStringLiteral("trde13") << 9 << false << -1;
        QTest::newRow("another learner") << QStringLiteral("trde12") << 9 << true << -1;
    }
    void updatewordsChangesTheKeyedWordOnly()
    {
        QFETCH(QString, wordlevel);
        QFETCH(int, wordID);
        QFETCH(bool, otherUser);
        QFETCH(int, changedRow);
        SqLite db;
        const World w = makeWorld(db);
        insertPackage(db, w.learner.id, QStringLiteral("trde12"));
        insertPackage(db, w.learner.id, QStringLiteral("trde1"));
        RawDb raw;
        // The expected state is this snapshot with at most one cell replaced, so a stray write to
        // any column of the 80 words fails the comparison. An update that matches no row is
        // expected to pass quietly.
        QList<QVariantList> expected = wordRows(raw);

        WordObj wo;
        wo.userid = otherUser ? w.other.id : w.learner.id;
        wo.wordlevel = wordlevel;
        wo.wordID = wordID;
        wo.successpoint = 3;
        db.updatewords(wo);
        if (changedRow >= 0)
            expected[changedRow].last() = 3; // successpoint is the last column
        QCOMPARE(wordRows(raw), expected);
    }

    void insertQevObjectGivesNewRowIds()
    {
        SqLite db;
        const int first = db.insertQevObject(word(1, QStringLiteral("trde1"), 1));
        const int second = db.insertQevObject(word(1, QStringLiteral("trde1"), 2));
        QVERIFY(first > 0);
        QCOMPARE(second, first + 1);
    }

    void tokens()
    {
        SqLite db;
        RawDb raw;
        // This read has a side effect: it returns nothing but leaves row 1 behind, so the next
        // read succeeds. The update further down therefore has a row to write to.
        QVERIFY(!db.getTokens()); // empty table: one empty row is made
        QCOMPARE(
            raw.rows(QStringLiteral("SELECT id, facebook, google, twitter FROM tokens")),
            (QList<QVariantList>{{1, QStringLiteral(""), QStringLiteral(""), QStringLiteral("")}}));
        std::optional<tokenObject> t = db.getTokens();
        QVERIFY(t);
        QCOMPARE(t->id, 1);
        QCOMPARE(t->facebook, QString());

        t->facebook = QStringLiteral("fb-token");
        t->twitter = QString(); // empty field: stored as empty text, not NULL
        QCOMPARE(db.updateTokens(*t), 0);
        QCOMPARE(db.getTokens()->facebook, QStringLiteral("fb-token"));
        // Asked in SQL because a null QString and an empty one compare equal, so reading the field
        // back through the accessor could not show the difference.
        QCOMPARE(raw.count(QStringLiteral("SELECT count(*) FROM tokens WHERE twitter IS NULL")), 0);
        QCOMPARE(raw.count(QStringLiteral("SELECT count(*) FROM tokens")), 1);
    }

    void deleteUserRemovesRowsInThreeTables()
    {
        SqLite db;
        const World w = makeWorld(db);
        insertPackage(db, w.learner.id, QStringLiteral("trde12"));
        insertPackage(db, w.learner.id, QStringLiteral("tren3"));
        insertPackage(db, w.other.id, QStringLiteral("trde12"));

        // The result counts deleted words, 2 * 40 = 80, and leaves out the user row and the 90 +
        // 180 = 270 level rows that go with them. Repeating the call gives 0, not an error.
        QCOMPARE(db.deleteUser(w.learner.id), 80);
        RawDb raw;
        QVERIFY(!db.getUserByID(w.learner.id));
        QCOMPARE(raw.count(QStringLiteral("SELECT count(*) FROM userlevels WHERE userid = %1")
                               .arg(w.learner.id)),
                 0);
        QVERIFY(db.getUserByID(w.other.id));
        QCOMPARE(raw.count(QStringLiteral("SELECT count(*) FROM userlevels")), 90);
        QCOMPARE(raw.count(QStringLiteral("SELECT count(*) FROM words")), 40);
        QCOMPARE(db.deleteUser(w.learner.id), 0);
    }

    void fbSharedSetsTheFlag()
    {
        SqLite db;
        const World w = makeWorld(db);
        db.fbShared(w.learner.id);
        QCOMPARE(db.getUserByID(w.learner.id)->fbwallshare, true);
        QCOMPARE(db.getUserByID(w.other.id)->fbwallshare, false);
        QVERIFY(!db.isbusy());
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a source file;
// without it the meta-object code would be missing at link time.
TOLVINAR_TEST_MAIN(TestSqLiteProgress)
#include "tst_sqlite_progress.moc"
