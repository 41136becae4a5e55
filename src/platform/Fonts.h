#pragma once

// The two font families of the word texts ship inside the application:
// "gulim" serves Korean, "arabicFont" every other learning language. Each
// script comes from a font file of its own (qrc:/fonts/, made at build time),
// so a device without those fonts still shows every word.
namespace Fonts {
// Call once the application object exists, before any text is laid out.
// After installInBackground, waits for it to finish.
void install();
// Starts the work of install on a worker thread; install then only waits.
void installInBackground();
// Whether installInBackground has started and install has not yet run.
bool installing();
} // namespace Fonts
