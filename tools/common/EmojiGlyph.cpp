/*
 * Draws one emoji on an oversized transparent canvas, scans the alpha of the result and cuts out
 * the smallest box that holds it.
 */
#include "EmojiGlyph.h"

#include <QFont>
#include <QPainter>

#include <algorithm>

QRect drawnPixels(const QImage &image)
{
    // The bounds start inside out, so the first pixel found sets all four; right still at -1
    // afterwards means nothing was drawn.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) > 8) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
        return {};
    return QRect(left, top, right - left + 1, bottom - top + 1);
}

QImage emojiGlyph(const QString &family, const QString &emoji)
{
    QImage glyph(kEmojiFontPixels * 2, kEmojiFontPixels * 2, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    {
        QPainter p(&glyph);
        QFont font(family);
        font.setPixelSize(kEmojiFontPixels);
        // Keeps Qt from quietly taking a missing emoji from another installed font in a different
        // style.
        font.setStyleStrategy(QFont::NoFontMerging);
        p.setFont(font);
        p.drawText(glyph.rect(), Qt::AlignCenter, emoji);
    }
    // Crop to the drawn pixels so every picture fills the same box.
    const QRect drawn = drawnPixels(glyph);
    if (drawn.isEmpty())
        return {};
    return glyph.copy(drawn);
}
