// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/scale.h"

#include <QGuiApplication>
#include <QScreen>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>


namespace velistra::common {

namespace {

// Keeps the one factor that pixels() and both scaled() functions multiply by. It is worked out at
// the first call of factor(), from the environment or the primary screen, unless set() came
// before. Factors are held within Min and Max, so 0 can mark "not known yet".
double current = 0;  // 0 until read or set

double bounded(double f) {
    return std::clamp(f, Scale::Min, Scale::Max);
}

}  // namespace

double Scale::fit(double screenWidth, double screenHeight) {
    // On 1920 × 1080, the width gives 2.4 and the height 1.8: the smaller, 1.8, is kept.
    const double f = std::min(screenWidth * Scale::TwipsPerPixel / LayoutWidth,
                              screenHeight * Scale::TwipsPerPixel / LayoutHeight);
    return f > 0 ? bounded(f) : 1;
}

std::optional<double> Scale::parse(const char* text) {
    if (!text) return std::nullopt;
    bool ok = false;
    const double f = QString::fromUtf8(text).trimmed().replace(u',', u'.').toDouble(&ok);
    if (!ok || !std::isfinite(f) || f <= 0) return std::nullopt;
    return bounded(f);
}

double Scale::atStart() {
    if (const auto asked = parse(std::getenv("VELISTRA_ECHELLE"))) return *asked;
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    if (!screen) return 1;
    const QSize s = screen->geometry().size();
    return fit(s.width(), s.height());
}

double Scale::step(double factor, int direction) {
    // Off the tenths (a fit of 1.33), the first step lands on the next tenth that way.
    const double tenths = factor * 10;
    // The 1e-6 absorbs rounding: 13.9999999 tenths counts as 14 and steps up to 15, not to 14
    // again. From 1.33, up gives 1.4 and down 1.3.
    const double next =
        direction > 0 ? std::floor(tenths + 1e-6) + 1 : std::ceil(tenths - 1e-6) - 1;
    return bounded(next / 10);
}

double Scale::factor() {
    // The result is kept: a first call made before the application object exists fixes 1, unless
    // the variable gives a factor.
    if (current == 0) current = atStart();
    return current;
}

void Scale::set(double factor) {
    current = bounded(factor);
}

int pixels(int twips) {
    return static_cast<int>(std::lround(twips * Scale::factor() / Scale::TwipsPerPixel));
}

int scaled(int layoutPixels) {
    const int n = static_cast<int>(std::lround(layoutPixels * Scale::factor()));
    return layoutPixels > 0 ? std::max(n, 1) : n;
}

QFont scaled(QFont font) {
    const double f = Scale::factor();
    // A font sized in points has a pixel size of -1 and takes the other branch.
    if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(font.pixelSize() * f))));
    else if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * f);
    return font;
}

}  // namespace velistra::common
