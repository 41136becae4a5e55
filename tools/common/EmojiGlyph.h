#pragma once

#include <QImage>
#include <QString>

// The bitmap strike of the Noto colour emoji font: drawn at this pixel size
// it is crisp, and scaling happens afterwards.
inline constexpr int kEmojiFontPixels = 109;

// The box of the pixels an image draws (alpha above a faint haze); an empty
// rectangle when it draws none.
QRect drawnPixels(const QImage &image);

// One emoji drawn in colour from the given font family and cropped to the
// pixels it covers; a null image when the font draws nothing for it.
QImage emojiGlyph(const QString &family, const QString &emoji);
