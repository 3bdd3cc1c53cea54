#pragma once
// The faces the game draws with travel inside the executable, so that its look does not
// depend on the fonts, nor on the font settings, of the machine it runs on.
#include <QFont>
#include <QStringList>

namespace velistra::board {

// Gives fontconfig an empty configuration of the game's own in place of the machine's: the
// game knows no face but the bundled ones, and none of the machine's font settings. Call it
// before the application object is made, before anything asks fontconfig; useBundledFonts()
// calls it too. Only the first call counts.
void useOwnFontConfiguration();

// Registers the bundled faces (once) in the game's own font configuration and sets the
// application font's rendering. Call it after the application object is made and before
// the first widget or picture is drawn. Returns the families of the bundled faces.
QStringList useBundledFonts();

// Pins what a machine's font settings would otherwise choose: the hinting and the
// subpixel antialiasing.
void pinRendering(QFont& f);

}  // namespace velistra::board
