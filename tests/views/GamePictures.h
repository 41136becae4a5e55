/*
 * Replaces the placeholder words of a level with drawn pictures and real vocabulary, so that
 * screens look as they would in use. The table's order is what ties things together: entry i
 * supplies the picture file, the texts and the row of word i + 1. The rows must already exist when
 * dress runs, since it only updates them, and drawing with fonts needs a running GUI application.
 */
#pragma once

#include "LevelFixture.h"
#include "common/EmojiGlyph.h"

#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>

// Real-looking words for the screens: a picture drawn from the colour emoji
// font, the word in German or Arabic, its Turkish translation.
namespace gamepictures {

// The texts are UTF-8 bytes and have to pass through QString::fromUtf8 before use.
struct Word {
    const char *emoji;
    const char *german;
    const char *arabic;
    const char *turkish;
};

// Built on the first call and shared afterwards. dress indexes it from 0 to 39, so it must keep at
// least 40 entries; moving one gives it another word id.
inline const QList<Word> &words()
{
    static const QList<Word> w{
        {"🍎", "der Apfel", "تفاحة", "elma"},
        {"🍌", "die Banane", "موزة", "muz"},
        {"🍇", "die Traube", "عنب", "üzüm"},
        {"🍓", "die Erdbeere", "فراولة", "çilek"},
        {"🐶", "der Hund", "كلب", "köpek"},
        {"🐱", "die Katze", "قطة", "kedi"},
        {"🐴", "das Pferd", "حصان", "at"},
        {"🐮", "die Kuh", "بقرة", "inek"},
        {"🚗", "das Auto", "سيارة", "araba"},
        {"🚲", "das Fahrrad", "دراجة", "bisiklet"},
        {"✈️", "das Flugzeug", "طائرة", "uçak"},
        {"🚢", "das Schiff", "سفينة", "gemi"},
        {"🏠", "das Haus", "بيت", "ev"},
        {"🌳", "der Baum", "شجرة", "ağaç"},
        {"🌻", "die Sonnenblume", "عباد الشمس", "ayçiçeği"},
        {"🌙", "der Mond", "قمر", "ay"},
        {"📚", "die Bücher", "كتب", "kitaplar"},
        {"✏️", "der Bleistift", "قلم رصاص", "kurşun kalem"},
        {"⌚", "die Uhr", "ساعة", "saat"},
        {"🔑", "der Schlüssel", "مفتاح", "anahtar"},
        {"🍞", "das Brot", "خبز", "ekmek"},
        {"🧀", "der Käse", "جبن", "peynir"},
        {"🥛", "die Milch", "حليب", "süt"},
        {"☕", "der Kaffee", "قهوة", "kahve"},
        {"⚽", "der Fußball", "كرة القدم", "futbol topu"},
        {"🎸", "die Gitarre", "غيتار", "gitar"},
        {"🎈", "der Ballon", "بالون", "balon"},
        {"🎁", "das Geschenk", "هدية", "hediye"},
        {"👟", "der Schuh", "حذاء", "ayakkabı"},
        {"👓", "die Brille", "نظارة", "gözlük"},
        {"🧢", "die Mütze", "قبعة", "şapka"},
        {"☂️", "der Regenschirm", "مظلة", "şemsiye"},
        {"🐟", "der Fisch", "سمكة", "balık"},
        {"🐦", "der Vogel", "طائر", "kuş"},
        {"🦋", "der Schmetterling", "فراشة", "kelebek"},
        {"🐢", "die Schildkröte", "سلحفاة", "kaplumbağa"},
        {"🥕", "die Karotte", "جزرة", "havuç"},
        {"🍅", "die Tomate", "طماطم", "domates"},
        {"🌽", "der Mais", "ذرة", "mısır"},
        {"🥚", "das Ei", "بيضة", "yumurta"},
    };
    return w;
}

// Draws the 40 pictures under folder and rewrites the level's word rows with
// them; points as in the level.
inline void dress(const levelfixture::game::Level &l, const QString &folder, bool arabic)
{
    // Kept for the whole process, so the font file is registered once, however many levels are
    // dressed.
    static QString family;
    if (family.isEmpty()) {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"));
        // If the file can't be loaded the id is -1 and the family list is empty; the usual family
        // name is then tried, which works where the system has the font installed.
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        family = families.isEmpty() ? QStringLiteral("Noto Color Emoji") : families.first();
    }
    QDir().mkpath(folder);
    for (int i = 0; i < 40; ++i) {
        const Word &w = words().at(i);
        QImage picture(256, 256, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it has to be filled before anything is drawn on
        // it.
        picture.fill(Qt::white);
        const QImage glyph = emojiGlyph(family, QString::fromUtf8(w.emoji));
        // Without a glyph the picture stays plain white, but it is still saved and its row still
        // updated.
        if (!glyph.isNull()) {
            QPainter p(&picture);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            // Scales the glyph to 200 pixels a side and centres it: (256 - 200) / 2 = 28.
            p.drawImage(QRect(28, 28, 200, 200), glyph);
        }
        const QString path = QStringLiteral("%1/%2.png").arg(folder).arg(i + 1);
        picture.save(path);
        // The three texts go in with one arg call, so a marker such as %2 inside the path is not
        // replaced by the word. Rows are matched by word id and level key, not by user.
        execSql(QStringLiteral("UPDATE words SET img = '%1', learningword = '%2', mainword = '%3' "
                               "WHERE wordID = %4 AND wordlevel = '%5'")
                    .arg(path, QString::fromUtf8(arabic ? w.arabic : w.german),
                         QString::fromUtf8(w.turkish))
                    .arg(i + 1)
                    .arg(levelfixture::game::wordKey(l)));
    }
}

} // namespace gamepictures
