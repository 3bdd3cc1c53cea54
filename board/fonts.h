#pragma once
// The faces the game draws with travel inside the executable, so that its look does not
// depend on the fonts, nor on the font settings, of the machine it runs on.
#include <QFont>
#include <QStringList>

namespace velistra::board {

// Starts reading the machine's font configuration and caches on a thread of its own, to
// be called before the application object is made: a tenth of the game's start, done
// while Qt connects to the display. useBundledFonts() waits for it.
void readFontConfigurationAhead();

// Registers the bundled faces (once) and sets the application font's rendering. Call it
// after the application object is made and before the first widget or picture is drawn.
// Returns the families of the bundled faces.
QStringList useBundledFonts();

// Pins what a machine's font settings would otherwise choose: the hinting and the
// subpixel antialiasing.
void pinRendering(QFont& f);

}  // namespace velistra::board
