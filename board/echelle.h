#pragma once
// How big the board and the web window are drawn: one factor, the screen's pixels for a
// pixel of the layout (15 twips), on top of the screen's own pixel ratio. The rules keep
// their twips; only the windows turn them into pixels, here.
#include <QFont>
#include <optional>

namespace velistra::board {

class Echelle {
  public:
    // The screen the layout was drawn for, 800 × 600 pixels, in twips.
    static constexpr int Largeur_Plan = 12000;
    static constexpr int Hauteur_Plan = 9000;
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

}  // namespace velistra::board
