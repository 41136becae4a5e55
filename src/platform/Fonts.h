#pragma once

// The two font families of the word texts ship inside the application:
// "gulim" serves Korean, "arabicFont" every other learning language. Each
// script comes from a font file of its own (qrc:/fonts/, made at build time),
// so a device without those fonts still shows every word.
namespace Fonts {
// Call once the application object exists, before any text is laid out.
void install();
} // namespace Fonts
