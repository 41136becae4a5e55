/*
 * Puts a learner's stored progress into a database and then opens a session on top of it. Call
 * write first: the constructor of Run reads the user, the level row and both languages back from
 * the database into the view data. A test pushes its screens onto the navigator in Run, then reads
 * the tables again through wordPoints and levelColumn, which query SQL and not the view data. The
 * same Level value has to go to each step, because its ids select the rows.
 */
#pragma once

#include "FreshDevice.h"
#include "ShippedDatabase.h"
#include "main/database/SqLite.h"
#include "platform/Device.h"
#include "platform/Navigator.h"
#include "platform/UiHost.h"
#include "records/ViewData.h"

#include <QList>
#include <QString>
#include <QTest>

// A learner with one level of one learning language and its 40 words, as
// the level home leaves them, and a headless run of the screens above it.
namespace gamefixture {

constexpr int kUser = 4;
constexpr int kTurkish = 1;
constexpr int kGerman = 3;
constexpr int kArabic = 7;
constexpr int kKorean = 16;

struct Level {
    int levelid = 3;
    int learning = kGerman;
    int mainlang = kTurkish;
    int levelpoint = 0;
    int record = 0;
    QString date; // the learner's back-end object id
    // One entry per word; missing entries are 0.
    QList<int> points;
};

// Words are stored and looked up under this key, so writing and reading must both build it here. A
// language id absent from sampleLangs leaves its part empty. The two tests are independent, so one
// entry may serve as both languages.
inline QString wordKey(const Level &l)
{
    QString main, learning;
    for (const langObje &lang : sampleLangs()) {
        if (lang.id == l.mainlang)
            main = lang.sortlang;
        if (lang.id == l.learning)
            learning = lang.sortlang;
    }
    return SqLite::wordLevel(main, learning, l.levelid);
}

// Writes the database; the level's number equals its id in the shipped table.
inline void write(const Level &l)
{
    // A failed QVERIFY returns from this function only; the calling test goes on unless it checks
    // for the failure itself.
    QVERIFY(writeShippedDatabase(SqLite::databasePath(), sampleLangs()));
    execSql(QStringLiteral("INSERT INTO users (id, user, date, mainlang, learninglang, usertype, "
                           "isactive) VALUES (%1, 'Ayşe', '%2', %3, %4, 'form', 1)")
                .arg(kUser)
                .arg(l.date)
                .arg(l.mainlang)
                .arg(l.learning));
    execSql(QStringLiteral("INSERT INTO userlevels (userid, levelid, learninglangid, isopen, "
                           "isactive, levelpoint, record) VALUES (%1, %2, %3, 1, 1, %4, %5)")
                .arg(kUser)
                .arg(l.levelid)
                .arg(l.learning)
                .arg(l.levelpoint)
                .arg(l.record));
    // The following level gets a closed row without points or record, so a test can see whether
    // finishing this level opens it.
    execSql(QStringLiteral("INSERT INTO userlevels (userid, levelid, learninglangid, isopen) "
                           "VALUES (%1, %2, %3, 0)")
                .arg(kUser)
                .arg(l.levelid + 1)
                .arg(l.learning));
    SqLite db;
    const QString key = wordKey(l);
    // One transaction covers the 40 inserts instead of one for each row.
    db.transaction([&] {
        for (int i = 1; i <= 40; ++i) {
            qevObject q;
            q.userid = kUser;
            q.wordlevel = key;
            q.wordID = i;
            q.mainword = QStringLiteral("kelime %1").arg(i);
            q.learningword = QStringLiteral("Wort %1").arg(i);
            q.ses = QStringLiteral("/nowhere/%1.mp3").arg(i);
            q.img = QStringLiteral("/nowhere/%1.jpg").arg(i);
            // Word ids start at 1 and the list at 0. With points {5, 2}, word 1 gets 5, word 2
            // gets 2 and words 3 to 40 get 0.
            q.successpoint = i <= l.points.size() ? l.points.at(i - 1) : 0;
            db.insertQevObject(q);
        }
    });
}

// Word points in stored order.
inline QList<int> wordPoints(const Level &l)
{
    return dbInts(QStringLiteral("SELECT successpoint FROM words WHERE userid = %1 AND "
                                 "wordlevel = '%2' ORDER BY wordID")
                      .arg(kUser)
                      .arg(wordKey(l)));
}

// A levelid of 0 means the level's own id; pass l.levelid + 1 for the closed row. The column name
// goes into the SQL text as it is.
inline int levelColumn(const Level &l, const char *column, int levelid = 0)
{
    return dbInt(QStringLiteral("SELECT %1 FROM userlevels WHERE userid = %2 AND levelid = %3 AND "
                                "learninglangid = %4")
                     .arg(QString::fromLatin1(column))
                     .arg(kUser)
                     .arg(levelid ? levelid : l.levelid)
                     .arg(l.learning));
}

// A navigator whose first view stands for the level home below.
struct Run {
    // The host is declared before the navigator that holds its address, so it is built first and
    // destroyed last.
    HeadlessHost host;
    Navigator nav{[] { return new View(); }, &host};
    SqLite db;
    ViewData *data = nullptr;

    explicit Run(const Level &l, const QString &code = QString())
    {
        nav.start();
        data = nav.newSession();
        data->mainFile = Device::storageFolder();
        data->mainFolder = QStringLiteral("tavomobile");
        data->user = db.getUserByID(kUser);
        LevelObj key;
        key.userid = kUser;
        key.levelid = l.levelid;
        key.learninglangid = l.learning;
        data->levelobje = db.getLevel(key);
        // Without a stored level row the lesson number falls back to the level id.
        data->lessonNo = data->levelobje ? data->levelobje->levelno : l.levelid;
        data->mainl = db.getLangByID(l.mainlang);
        data->learnl = db.getLangByID(l.learning);
        // Only a null code leaves soruTipi untouched; an empty but non-null string is still
        // assigned.
        if (!code.isNull())
            data->soruTipi = code;
    }
    View *top() const { return nav.activeView(); }
    QString topName() const { return nav.activeView()->viewName(); }
};

} // namespace gamefixture
