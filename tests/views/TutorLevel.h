/*
 * Sets up a device on which the tutor can run a complete level. prepare does the work in a fixed
 * order: database rows first, then the text, picture and sound files, and last the package
 * builder, which is given view data that fill has read back from those rows. Afterwards a test can
 * call fill for its own view data and storedLastpart to see how far the stored progress has moved.
 * Level carries the storage path and the language pair through these steps.
 */
#pragma once

#include "FreshDevice.h"
#include "ShippedDatabase.h"
#include "main/database/SqLite.h"
#include "platform/Device.h"
#include "qev/MakePackage.h"
#include "records/ViewData.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QStringList>
#include <QUrl>

// A device whose learner (id 4) studies one level (3) with its whole level
// package: the two text files, the 40 word rows built from them, a short
// real sound and a picture for every word.
namespace tutorlevel {

constexpr int kUser = 4;
constexpr int kLevel = 3;
constexpr int kTurkish = 1;
constexpr int kEnglish = 2;
constexpr int kGerman = 3;
constexpr int kArabic = 7;
constexpr int kKorean = 16;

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

// An unknown id gives a default-constructed langObje, so paths built from its ham would lack the
// language folder.
inline langObje lang(int id)
{
    for (const langObje &l : sampleLangs()) {
        if (l.id == id)
            return l;
    }
    return {};
}

inline void writeText(const QString &storage, int langId)
{
    // langId must be one of the five languages that words knows; an empty list would make the
    // modulo below divide by zero.
    const QStringList base = words(langId);
    QStringList entries;
    // Twelve words fill 40 places by repeating: place 12 takes word 0 again and place 39 takes
    // word 3, since 39 % 12 = 3.
    for (int i = 0; i < 40; ++i)
        entries << base.at(i % base.size());
    // Percent-encoding turns a space into %20 and an @ into %40, so the @ that joins the entries
    // can't occur inside one. The result is plain ASCII, which is why toLatin1 loses nothing.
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
    // Steps of 37 degrees around the colour circle give the 40 words different hues: word 1 has
    // 37, word 10 has 370 % 360 = 10.
    image.fill(QColor::fromHsv((number * 37) % 360, 90, 235));
    QPainter p(&image);
    p.setPen(QColor(40, 40, 60));
    QFont font = p.font();
    font.setPixelSize(110);
    font.setBold(true);
    p.setFont(font);
    p.drawText(image.rect(), Qt::AlignCenter, QString::number(number));
    // Painting has to end before the image is saved.
    p.end();
    image.save(path, "JPG");
}

// storage is empty until prepare sets it, so soundPath gives a usable path only after that.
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
    // The user and the level are found by their active flags, not by id, so this relies on the
    // rows prepare inserts with isactive 1.
    data.user = db.activeMemberExists();
    data.mainl = db.getLangByID(level.mainId);
    data.learnl = db.getLangByID(level.learningId);
    data.levelobje = db.getActiveLevel();
    // The explicit optional gives both branches one type; lessonNo stays empty when no level is
    // active.
    data.lessonNo = data.levelobje ? std::optional<int>(data.levelobje->levelno) : std::nullopt;
}

// Writes the database with the learner and the level row, then builds the
// package through the application's own builder. `sound` is copied for
// every word.
inline bool prepare(Level &level, const FreshDevice &device, int lastpart, const QString &sound)
{
    // Set before anything else because the text, picture and sound paths all start from it.
    level.storage = device.storage();
    if (!writeShippedDatabase(SqLite::databasePath(), sampleLangs()))
        return false;
    execSql(QStringLiteral("INSERT INTO users (id, user, email, mainlang, learninglang, usertype, "
                           "isactive) VALUES (%1, 'Ayşe', 'ayse@example.test', %2, %3, 'form', 1)")
                .arg(kUser)
                .arg(level.mainId)
                .arg(level.learningId));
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
    // Sounds share one folder, so the path of word 1 is enough to create it.
    QDir().mkpath(QFileInfo(level.soundPath(1)).path());
    for (int i = 1; i <= 40; ++i) {
        writePicture(pictures + QStringLiteral("/%1.jpg").arg(i), i);
        // QFile::copy refuses to overwrite, so a sound left by an earlier call has to go first.
        QFile::remove(level.soundPath(i));
        if (!QFile::copy(sound, level.soundPath(i)))
            return false;
    }

    // The builder receives the address of this local, which stays alive until the wait below has
    // ended.
    ViewData data;
    fill(data, level);
    auto *builder = new MakePackage(&data);
    // The spy counts only from here on, so success has to arrive through the event loop that wait
    // runs. After ten seconds without it, prepare returns false.
    QSignalSpy built(builder, &MakePackage::success);
    return built.wait(10000);
}

// Reads the row prepare inserted, so right after prepare it gives the lastpart passed there unless
// the builder has changed it.
inline int storedLastpart()
{
    return dbInt(
        QStringLiteral("SELECT lastpart FROM userlevels WHERE userid = %1 AND levelid = %2")
            .arg(kUser)
            .arg(kLevel));
}

} // namespace tutorlevel
