#pragma once

#include <QFont>
#include <QList>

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

// A text font: the application's font at a pixel size, bold or not, as a
// Text's font.pixelSize and font.bold make it.
QFont textFont(int pixelSize, bool bold = false);
// Makes this thread's font engines of the application's font and of fonts
// while the thread only waits, one per turn of its events, once the fonts
// are registered: a text laid out later in one of them finds its engine.
// Font engines are kept per thread, so no other thread can make them.
void prepareEngines(const QList<QFont> &fonts);
// Ends prepareEngines: what is left is made by the texts that need it.
void stopPreparingEngines();
} // namespace Fonts
