#pragma once

// The two font families of the word texts. "gulim" serves Korean,
// "arabicFont" every other learning language; both map onto the Noto fonts
// the system has, so every script of the language table is covered without
// shipping big font files.
namespace Fonts {
// Call once the application object exists, before any text is laid out.
void install();
} // namespace Fonts
