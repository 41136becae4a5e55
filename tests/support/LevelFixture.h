#pragma once

#include "FreshDevice.h"
#include "RawDb.h"
#include "ShippedDatabase.h"
#include "main/database/SqLite.h"
#include "platform/Device.h"
#include "platform/Navigator.h"
#include "platform/UiHost.h"
#include "qev/MakePackage.h"
#include "records/ViewData.h"
#include "views/Konular.h"
#include "views/Start.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QUrl>

// The one learner of the level tests (id 4) and the shipped languages, in
// three settings: the level list's (learners and level rows as registration
// leaves them, before the application starts), the game's (one level's 40
// words as the level home leaves them, under a headless run of the screens
// above it) and the tutor's (one level with its whole package on the device).
namespace levelfixture {

constexpr int kUser = 4;
constexpr int kLevel = 3;
constexpr int kTurkish = 1;
constexpr int kEnglish = 2;
constexpr int kGerman = 3;
constexpr int kArabic = 7;
constexpr int kKorean = 16;

inline bool exec(const QString &sql)
{
    return RawDb().exec(sql);
}

inline QVariant scalar(const QString &sql)
{
    return RawDb().value(sql);
}

inline langObje lang(int id)
{
    for (const langObje &l : sampleLangs()) {
        if (l.id == id)
            return l;
    }
    return {};
}

// The learner's row; a setting chooses the name, its languages and what the
// back-end has given (an e-mail, the object id kept in "date"; empty as the
// table's defaults).
struct LearnerRow {
    QString name;
    int mainlang = kTurkish;
    int learninglang = kGerman;
    QString email;
    QString date;
};

inline void writeLearner(const LearnerRow &row)
{
    execSql(QStringLiteral("INSERT INTO users (id, user, email, date, mainlang, learninglang, "
                           "usertype, isactive) VALUES (%1, '%2', '%3', '%4', %5, %6, 'form', 1)")
                .arg(kUser)
                .arg(row.name, row.email, row.date)
                .arg(row.mainlang)
                .arg(row.learninglang));
}

// The level list's setting.
// The shipped database with one active learner (id 4) who learns the given
// languages (level rows made by levelExecute, level 1 open).
inline UserObj learner(int mainlang, QList<int> learning)
{
    UserObj u;
    u.id = kUser;
    u.user = QStringLiteral("ayse");
    u.mainlang = mainlang;
    u.learninglang = learning.first();
    u.usertype = QStringLiteral("form");
    u.isactive = 1;
    if (!writeShippedDatabase(SqLite::databasePath(), sampleLangs()))
        return {};
    writeLearner({u.user, mainlang, u.learninglang, {}, {}});
    SqLite db;
    for (int id : learning)
        db.levelExecute(u, lang(id));
    return u;
}

// One application run with a headless host; Start picks the first screen.
struct Run {
    HeadlessHost host;
    Navigator nav{[] { return new Start(); }, &host};

    Run() { nav.start(); }
    View *top() const { return nav.activeView(); }
    Konular *konular() const { return qobject_cast<Konular *>(nav.activeView()); }
    ViewData *data() const { return nav.activeView()->data; }
};

// The game's setting: the level (3 unless a case says) and its words.
namespace game {

using levelfixture::kArabic;
using levelfixture::kGerman;
using levelfixture::kKorean;
using levelfixture::kTurkish;
using levelfixture::kUser;
using levelfixture::lang;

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

inline QString wordKey(const Level &l)
{
    return SqLite::wordLevel(lang(l.mainlang).sortlang, lang(l.learning).sortlang, l.levelid);
}

// Writes the database; the level's number equals its id in the shipped table.
inline void write(const Level &l)
{
    QVERIFY(writeShippedDatabase(SqLite::databasePath(), sampleLangs()));
    writeLearner({QStringLiteral("Ayşe"), l.mainlang, l.learning, {}, l.date});
    execSql(QStringLiteral("INSERT INTO userlevels (userid, levelid, learninglangid, isopen, "
                           "isactive, levelpoint, record) VALUES (%1, %2, %3, 1, 1, %4, %5)")
                .arg(kUser)
                .arg(l.levelid)
                .arg(l.learning)
                .arg(l.levelpoint)
                .arg(l.record));
    execSql(QStringLiteral("INSERT INTO userlevels (userid, levelid, learninglangid, isopen) "
                           "VALUES (%1, %2, %3, 0)")
                .arg(kUser)
                .arg(l.levelid + 1)
                .arg(l.learning));
    SqLite db;
    const QString key = wordKey(l);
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
        data->lessonNo = data->levelobje ? data->levelobje->levelno : l.levelid;
        data->mainl = db.getLangByID(l.mainlang);
        data->learnl = db.getLangByID(l.learning);
        if (!code.isNull())
            data->soruTipi = code;
    }
    View *top() const { return nav.activeView(); }
    QString topName() const { return nav.activeView()->viewName(); }
};

} // namespace game

// The tutor's setting: a device whose learner studies level 3 with its
// whole level package: the two text files, the 40 word rows built from
// them, a short real sound and a picture for every word.
namespace tutor {

using levelfixture::kArabic;
using levelfixture::kEnglish;
using levelfixture::kGerman;
using levelfixture::kKorean;
using levelfixture::kLevel;
using levelfixture::kTurkish;
using levelfixture::kUser;
using levelfixture::lang;

// Twelve words per language, in the same order; a group of four never holds
// the same word twice. Entries 10 and 11 hold a space.
inline QStringList words(int lang)
{
    switch (lang) {
    case kTurkish:
        return {u"köpek"_qs, u"kedi"_qs,  u"elma"_qs,         u"ev"_qs,
                u"ağaç"_qs,  u"su"_qs,    u"güneş"_qs,        u"ay"_qs,
                u"kitap"_qs, u"ekmek"_qs, u"iyi sabahlar"_qs, u"kırmızı araba"_qs};
    case kEnglish:
        return {u"dog"_qs, u"cat"_qs,  u"apple"_qs, u"house"_qs, u"tree"_qs,         u"water"_qs,
                u"sun"_qs, u"moon"_qs, u"book"_qs,  u"bread"_qs, u"good morning"_qs, u"red car"_qs};
    case kGerman:
        return {u"Hund"_qs, u"Katze"_qs,  u"Apfel"_qs,        u"Haus"_qs,
                u"Baum"_qs, u"Wasser"_qs, u"Sonne"_qs,        u"Mond"_qs,
                u"Buch"_qs, u"Brot"_qs,   u"guten Morgen"_qs, u"rotes Auto"_qs};
    case kArabic:
        return {u"كلب"_qs, u"قطة"_qs, u"تفاحة"_qs, u"بيت"_qs, u"شجرة"_qs,       u"ماء"_qs,
                u"شمس"_qs, u"قمر"_qs, u"كتاب"_qs,  u"خبز"_qs, u"صباح الخير"_qs, u"سيارة حمراء"_qs};
    case kKorean:
        return {u"개"_qs,   u"고양이"_qs, u"사과"_qs, u"집"_qs, u"나무"_qs,      u"물"_qs,
                u"태양"_qs, u"달"_qs,     u"책"_qs,   u"빵"_qs, u"좋은 아침"_qs, u"빨간 자동차"_qs};
    default:
        return {};
    }
}

inline void writeText(const QString &storage, int langId)
{
    const QStringList base = words(langId);
    QStringList entries;
    for (int i = 0; i < 40; ++i)
        entries << base.at(i % base.size());
    QStringList encoded;
    for (const QString &e : std::as_const(entries))
        encoded << QString::fromLatin1(QUrl::toPercentEncoding(e));
    const QString dir = storage + QStringLiteral("/tavomobile/textler/") + lang(langId).ham;
    QDir().mkpath(dir);
    QFile f(dir + QStringLiteral("/%1.txt").arg(kLevel));
    if (f.open(QIODevice::WriteOnly))
        f.write("yabanci=" + encoded.join(u'@').toLatin1());
}

// A plain picture per word: a colour of its own and its number.
inline void writePicture(const QString &path, int number)
{
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((number * 37) % 360, 90, 235));
    QPainter p(&image);
    p.setPen(QColor(40, 40, 60));
    QFont font = p.font();
    font.setPixelSize(110);
    font.setBold(true);
    p.setFont(font);
    p.drawText(image.rect(), Qt::AlignCenter, QString::number(number));
    p.end();
    image.save(path, "JPG");
}

struct Level {
    QString storage;
    int mainId = kTurkish;
    int learningId = kGerman;

    QString soundPath(int word) const // word 1..40
    {
        return storage + QStringLiteral("/tavomobile/sesler/%1/%2/%3.mp3")
                             .arg(lang(learningId).ham)
                             .arg(kLevel)
                             .arg(word);
    }
};

// The view data the level home hands the tutor.
inline void fill(ViewData &data, const Level &level)
{
    SqLite db;
    data.mainFile = Device::storageFolder();
    data.mainFolder = QStringLiteral("tavomobile");
    data.user = db.activeMemberExists();
    data.mainl = db.getLangByID(level.mainId);
    data.learnl = db.getLangByID(level.learningId);
    data.levelobje = db.getActiveLevel();
    data.lessonNo = data.levelobje ? std::optional<int>(data.levelobje->levelno) : std::nullopt;
}

// Writes the database with the learner and the level row, then builds the
// package through the application's own builder. `sound` is copied for
// every word.
inline bool prepare(Level &level, const FreshDevice &device, int lastpart, const QString &sound)
{
    level.storage = device.storage();
    if (!writeShippedDatabase(SqLite::databasePath(), sampleLangs()))
        return false;
    writeLearner({QStringLiteral("Ayşe"),
                  level.mainId,
                  level.learningId,
                  QStringLiteral("ayse@example.test"),
                  {}});
    execSql(QStringLiteral("INSERT INTO userlevels (userid, levelid, learninglangid, isopen, "
                           "isactive, levelpoint, activegame, lastpart) "
                           "VALUES (%1, %2, %3, 1, 1, 0, 'o', %4)")
                .arg(kUser)
                .arg(kLevel)
                .arg(level.learningId)
                .arg(lastpart));
    writeText(level.storage, level.mainId);
    writeText(level.storage, level.learningId);
    const QString pictures = level.storage + QStringLiteral("/tavomobile/resimler/%1").arg(kLevel);
    QDir().mkpath(pictures);
    QDir().mkpath(QFileInfo(level.soundPath(1)).path());
    for (int i = 1; i <= 40; ++i) {
        writePicture(pictures + QStringLiteral("/%1.jpg").arg(i), i);
        QFile::remove(level.soundPath(i));
        if (!QFile::copy(sound, level.soundPath(i)))
            return false;
    }

    ViewData data;
    fill(data, level);
    auto *builder = new MakePackage(&data);
    QSignalSpy built(builder, &MakePackage::success);
    return built.wait(10000);
}

inline int storedLastpart()
{
    return dbInt(
        QStringLiteral("SELECT lastpart FROM userlevels WHERE userid = %1 AND levelid = %2")
            .arg(kUser)
            .arg(kLevel));
}

} // namespace tutor

} // namespace levelfixture
