// Draws the application's shipped pictures: status icons, marks, exercise
// type pictures, small button icons (all from the Noto colour emoji font)
// and the few textures the skins fill their shapes with.
//
//   tolvinar-assets <emoji font file> <output folder>

#include "../common/EmojiGlyph.h"
#include <QDir>
#include <QFileInfo>

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>
#include <functional>

namespace {

// main sets this once, after loading the font and before the first picture is drawn. Emoji
// pictures read it at draw time through the one-argument emojiGlyph.
QString g_emojiFamily;

// Design colours, the same as the QML Theme.
const QColor kAccent(0x2E, 0x7D, 0x5B);
const QColor kAccentLight(0xD7, 0xEF, 0xE3);
const QColor kSurface(0xFF, 0xFF, 0xFF);

// Adds the loaded family to the shared two-argument function, so the drawing code below passes
// just the emoji.
QImage emojiGlyph(const QString &emoji)
{
    return emojiGlyph(g_emojiFamily, emoji);
}

// The emoji centred in a transparent square, a small margin around it.
QImage emojiPicture(const QString &emoji, int size, bool muted = false)
{
    QImage glyph = emojiGlyph(emoji);
    // The null image travels up to main, which reports the picture as failed and goes on with the
    // next one.
    if (glyph.isNull())
        return {};
    // The margin is a sixteenth of the size on either side, in whole pixels: 128 leaves a box of
    // 128 - 8 * 2 = 112, and 96 leaves 84.
    const int box = size - size / 16 * 2;
    glyph = glyph.scaled(box, box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (muted) {
        // The "not yet earned" twin: grey and faint.
        for (int y = 0; y < glyph.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(glyph.scanLine(y));
            for (int x = 0; x < glyph.width(); ++x) {
                const QRgb c = line[x];
                const int a = qAlpha(c) * 45 / 100;
                // Grey and alpha shrink by the same share because a premultiplied colour may not
                // exceed its alpha: opaque white goes from 255 to 114 in both.
                const int g = qGray(c) * 45 / 100; // premultiplied
                line[x] = qRgba(g, g, g, a);
            }
        }
    }
    QImage out(size, size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    // The aspect ratio was kept, so one side may be shorter than the box: a glyph of 112 by 90 in
    // a 128 square lands at (8, 19).
    p.drawImage((size - glyph.width()) / 2, (size - glyph.height()) / 2, glyph);
    return out;
}

QImage canvas(int w, int h)
{
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without the fill, the parts no shape covers would carry
    // garbage into the PNG.
    out.fill(Qt::transparent);
    return out;
}

void drawEmoji(QPainter &p, const QString &emoji, const QRectF &box)
{
    QImage glyph = emojiGlyph(emoji);
    glyph = glyph.scaled(box.size().toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The position is not rounded to whole pixels, so a glyph with an odd width or height still
    // sits exactly in the middle.
    p.drawImage(
        QPointF(box.center().x() - glyph.width() / 2.0, box.center().y() - glyph.height() / 2.0),
        glyph);
}

// A round badge with a bold white letter (the social sign-in button).
QImage letterDisc(const QString &letter, const QColor &colour, int size)
{
    QImage out = canvas(size, size);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(0, 0, size, size));
    // main loads just the emoji font, so this family has to come from the fonts installed on the
    // machine; Qt substitutes another when it is missing.
    QFont font(QStringLiteral("Noto Sans"));
    font.setBold(true);
    font.setPixelSize(size * 2 / 3);
    p.setFont(font);
    p.setPen(Qt::white);
    // The text box starts 6 percent lower than the disc, about 8 pixels at size 128, so the letter
    // sits a little below the exact centre.
    p.drawText(QRectF(0, size * 0.06, size, size), Qt::AlignCenter, letter);
    return out;
}

// A new-learner tile: a person with a plus badge; pressed is darker.
QImage newUserTile(bool pressed)
{
    const int w = 256, h = 256;
    QImage out = canvas(w, h);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kAccent, 4));
    p.setBrush(pressed ? kAccent.darker(115) : kAccentLight);
    // The pen is centred on the path and reaches 2 pixels outside it; the inset of 4 keeps the
    // outline from being cut off at the image edge.
    p.drawRoundedRect(QRectF(4, 4, w - 8, h - 8), 36, 36);
    drawEmoji(p, QString::fromUtf8("\U0001F464"), QRectF(48, 36, 160, 160));
    p.setPen(Qt::NoPen);
    p.setBrush(pressed ? kAccentLight : kAccent);
    p.drawEllipse(QRectF(160, 150, 76, 76));
    p.setPen(QPen(pressed ? kAccent : Qt::white, 10, Qt::SolidLine, Qt::RoundCap));
    // The plus is centred on the badge, at (160 + 38, 150 + 38) = (198, 188). Its arms are 20 long
    // and the round caps add 5, well within the radius of 38.
    p.drawLine(QPointF(198, 168), QPointF(198, 208));
    p.drawLine(QPointF(178, 188), QPointF(218, 188));
    return out;
}

// A light speech bubble; the message button stretches it.
QImage messageBox()
{
    const int w = 256, h = 128;
    QImage out = canvas(w, h);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(3, 3, w - 6, h - 26), 22, 22);
    QPainterPath tail;
    // The body ends at y = 3 + 102 = 105, so starting the tail at 104 makes the two shapes overlap
    // by a pixel and join without a gap.
    tail.moveTo(36, h - 24);
    tail.lineTo(30, h - 4);
    tail.lineTo(64, h - 24);
    tail.closeSubpath();
    // Joined into one path so the pen goes round the outside; drawn separately, the outline would
    // run across the bubble where the tail begins.
    path = path.united(tail);
    p.setPen(QPen(kAccent, 3));
    p.setBrush(kSurface);
    p.drawPath(path);
    return out;
}

// A button face with a soft vertical gradient and a light top edge.
QImage buttonFace(const QColor &top, const QColor &bottom, int w, int h)
{
    QImage out = canvas(w, h);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setPen(QPen(bottom.darker(120), 2));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), h / 4.0, h / 4.0);
    p.setPen(QPen(QColor(255, 255, 255, 90), 2));
    // The highlight covers just the straight part of the top edge, between the rounded corners: x
    // from 24 to 232 for a face of 256 by 96.
    p.drawLine(QPointF(h / 4.0, 4), QPointF(w - h / 4.0, 4));
    return out;
}

QImage logo()
{
    const int s = 256;
    QImage out = canvas(s, s);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawRoundedRect(QRectF(0, 0, s, s), 56, 56);
    p.setBrush(kAccentLight);
    p.drawEllipse(QRectF(28, 28, s - 56, s - 56));
    drawEmoji(p, QString::fromUtf8("\U0001F4DA"), QRectF(56, 56, s - 112, s - 112));
    return out;
}

// A soft white highlight for round buttons, light enough to lie over an icon.
QImage gloss()
{
    const int s = 128;
    QImage out = canvas(s, s);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    // The centre lies up and left of the disc's middle. Beyond the radius the gradient stays at
    // its last colour, fully transparent, so the rest of the disc adds nothing.
    QRadialGradient g(QPointF(s * 0.38, s * 0.28), s * 0.42);
    g.setColorAt(0, QColor(255, 255, 255, 120));
    g.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(QRectF(2, 2, s - 4, s - 4));
    return out;
}

// One row of the table that main works through. The path may contain folders, and a null image
// from draw counts as a failure.
struct Picture {
    const char *path; // under the output folder, without ".png"
    std::function<QImage()> draw;
};

// Returns a function instead of an image, so building the table draws nothing. It captures the
// pointer and not the text, so utf8 must outlive the call, as a string literal does.
std::function<QImage()> emoji(const char *utf8, int size, bool muted = false)
{
    return [=] { return emojiPicture(QString::fromUtf8(utf8), size, muted); };
}

QList<Picture> pictures()
{
    return {
        // Pop-up status icons.
        {"status/info128", emoji("\u2139\uFE0F", 128)},
        {"status/warning128", emoji("\u26A0\uFE0F", 128)},
        {"status/question128", emoji("\u2753", 128)},
        // Level list and result list rows.
        {"status/unlocked", emoji("\U0001F513", 128)},
        {"status/locked", emoji("\U0001F512", 128)},
        {"status/cup", emoji("\U0001F3C6", 128)},
        {"status/nocup", emoji("\U0001F3C6", 128, true)},
        {"status/medal", emoji("\U0001F3C5", 128)},
        {"status/nomedal", emoji("\U0001F3C5", 128, true)},
        // Right and wrong marks; the true-or-false buttons.
        {"true", emoji("\u2705", 128)},
        {"eror", emoji("\u274C", 128)},
        {"common/trueorfalse/true", emoji("\U0001F44D", 128)},
        {"common/trueorfalse/false", emoji("\U0001F44E", 128)},
        // Exercise type pictures.
        {"PhotoHunt", emoji("\U0001F5BC\uFE0F", 256)},
        {"TagIt", emoji("\U0001F3F7\uFE0F", 256)},
        {"TrueFalse", emoji("\u2696\uFE0F", 256)},
        {"WordPuzzle", emoji("\U0001F9E9", 256)},
        // Pictures the skins draw with.
        {"kilitli", emoji("\U0001F512", 96)},
        {"gloss", gloss},
        {"facebookButton",
         [] { return letterDisc(QStringLiteral("f"), QColor(0x3B, 0x59, 0x98), 128); }},
        {"CreatNew", [] { return newUserTile(false); }},
        {"CreatNew_down", [] { return newUserTile(true); }},
        {"btnicon_mesajBox", messageBox},
        {"defaultButton", [] { return buttonFace(kAccent.lighter(125), kAccent, 256, 96); }},
        {"trueorfalse_butn",
         [] { return buttonFace(QColor(0x5A, 0x6B, 0x8C), QColor(0x3A, 0x48, 0x63), 256, 96); }},
        // Chat screen.
        {"list_view", emoji("\U0001F4CB", 96)},
        {"btnicon_send", emoji("\u2709\uFE0F", 96)},
        {"Logo", logo},
        // Small icons for buttons.
        {"icons/pause", emoji("\u23F8\uFE0F", 96)},
        {"icons/play", emoji("\u25B6\uFE0F", 96)},
        {"icons/speaker", emoji("\U0001F50A", 96)},
        {"icons/translate", emoji("\U0001F524", 96)},
        {"icons/close", emoji("\u2716\uFE0F", 96)},
        {"icons/home", emoji("\U0001F3E0", 96)},
        {"icons/chat", emoji("\U0001F4AC", 96)},
        {"icons/results", emoji("\U0001F4CA", 96)},
        {"icons/report", emoji("\U0001F6A9", 96)},
        {"icons/again", emoji("\U0001F501", 96)},
        {"icons/clear", emoji("\U0001F9F9", 96)},
        {"icons/tutor", emoji("\U0001F393", 96)},
        {"icons/genius", emoji("\U0001F9E0", 96)},
        {"icons/stop", emoji("\u23F9\uFE0F", 96)},
        {"icons/clock", emoji("\u23F1\uFE0F", 96)},
        {"icons/language", emoji("\U0001F30D", 96)},
        {"icons/user", emoji("\U0001F464", 96)},
        {"icons/download", emoji("\U0001F4E5", 96)},
    };
}

} // namespace

int main(int argc, char **argv)
{
    // Qt needs the application object before the font database can be used or text drawn.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: tolvinar-assets <emoji font> <output folder>\n");
        return 2;
    }
    const int id = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[1]));
    // A font that cannot be loaded gets the id -1, which has no families, so the one test below
    // covers that case too.
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        std::fprintf(stderr, "cannot load %s\n", argv[1]);
        return 1;
    }
    g_emojiFamily = families.first();
    const QDir out(QString::fromLocal8Bit(argv[2]));
    int failed = 0;
    for (const Picture &pic : pictures()) {
        const QString path = out.filePath(QString::fromLatin1(pic.path) + QStringLiteral(".png"));
        // "status/cup" needs the folder "status" first. A folder that could not be made shows up
        // as a failed save below.
        QDir().mkpath(QFileInfo(path).path());
        const QImage image = pic.draw();
        // PNG is lossless, so the quality of 0 costs no detail; it asks for the strongest
        // compression.
        if (image.isNull() || !image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG", 0)) {
            std::fprintf(stderr, "failed: %s\n", pic.path);
            ++failed;
        }
    }
    // One failed picture does not stop the others, but the exit code still tells the caller: 0 for
    // complete, 1 for a failure, 2 for wrong arguments.
    return failed ? 1 : 0;
}
