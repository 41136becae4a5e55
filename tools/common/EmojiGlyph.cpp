#include "EmojiGlyph.h"

#include <QFont>
#include <QPainter>

#include <algorithm>

QImage emojiGlyph(const QString &family, const QString &emoji)
{
    QImage glyph(kEmojiFontPixels * 2, kEmojiFontPixels * 2, QImage::Format_ARGB32_Premultiplied);
    glyph.fill(Qt::transparent);
    {
        QPainter p(&glyph);
        QFont font(family);
        font.setPixelSize(kEmojiFontPixels);
        font.setStyleStrategy(QFont::NoFontMerging);
        p.setFont(font);
        p.drawText(glyph.rect(), Qt::AlignCenter, emoji);
    }
    // Crop to the drawn pixels so every picture fills the same box.
    int left = glyph.width(), top = glyph.height(), right = -1, bottom = -1;
    for (int y = 0; y < glyph.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(glyph.constScanLine(y));
        for (int x = 0; x < glyph.width(); ++x) {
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
    return glyph.copy(left, top, right - left + 1, bottom - top + 1);
}
