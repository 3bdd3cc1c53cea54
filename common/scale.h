// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How big the board and the web window are drawn: one factor, the screen's pixels for a
// pixel of the layout (15 twips), on top of the screen's own pixel ratio. The rules keep
// their twips; only the windows turn them into pixels, here.
#include <QFont>
#include <optional>

namespace velistra::common {

class Scale {
  public:
    // The layout's unit: 15 twips to a pixel of the screen it was drawn for, 800 × 600.
    static constexpr int TwipsPerPixel = 15;
    static constexpr int LayoutWidth = 800 * TwipsPerPixel;
    static constexpr int LayoutHeight = 600 * TwipsPerPixel;
    static constexpr double Min = 0.5;
    static constexpr double Max = 4;

    // The largest factor that fits the layout into a screen of that many pixels.
    static double fit(double screenWidth, double screenHeight);
    // A factor written by the player ("1.5", "1,5"), kept within Min and Max; none for
    // anything else.
    static std::optional<double> parse(const char* text);
    // VELISTRA_ECHELLE, else the fit of the primary screen (1 with no screen).
    static double atStart();
    // The next factor a tenth up (direction 1) or down (-1), on the tenths.
    static double step(double factor, int direction);

    static double factor();  // atStart() until set
    static void set(double factor);
};

// A length of the layout in twips, in pixels at the factor, to the nearest pixel.
int pixels(int twips);
// A length drawn in the layout's own pixels (a line, an edge, a margin), at the factor:
// a whole number of pixels, never less than one when it was one.
int scaled(int layoutPixels);
// A font of the system's (a box's, the web window's) at the factor, in points or pixels as
// it was given.
QFont scaled(QFont font);

}  // namespace velistra::common
