// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The faces the game draws with travel inside the executable, so that its look does not
// depend on the fonts, nor on the font settings, of the machine it runs on.
#include <QFont>
#include <QStringList>

namespace velistra::board {

// Gives fontconfig an empty configuration of the game's own in place of the machine's: the
// game then knows no face but the bundled ones, and none of the machine's font settings.
// Call it before anything asks fontconfig (Qt does at the first font). Only the first call
// counts.
void useOwnFontConfiguration();

// Whether the bundled faces draw every letter of `text`: their scripts are Latin, Greek,
// Cyrillic and Hebrew.
bool bundledFacesDraw(const QString& text);

// The game's own font configuration where the bundled faces draw the texts that Qt's
// translations show (the boxes' buttons, in the system's language); elsewhere the
// machine's, whose faces draw them. Call it once the translations are installed, before
// anything asks fontconfig. Returns whether the game's own was taken.
bool useOwnFontConfigurationWhereItDraws();

// Registers the bundled faces (once) in the font configuration in use and sets the
// application font's rendering. Call it after the application object is made and before
// the first widget or picture is drawn. Returns the families of the bundled faces.
QStringList useBundledFonts();

// Pins what a machine's font settings would otherwise choose: the hinting and the
// subpixel antialiasing.
void pinRendering(QFont& f);

}  // namespace velistra::board
