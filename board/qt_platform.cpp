// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/qt_platform.h"

#include <QApplication>
#include <QEventLoop>
#include <QLocale>
#include <QScreen>
#include <QTime>
#include <QTimer>
#include <cmath>

#include "board/message_box.h"
#include "board/time_format.h"
#include "rules/layout.h"

namespace velistra::board {

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

}  // namespace

// The window is held by reference and must outlive this object; the callback runs before each wait
// and each box shown.
QtPlatform::QtPlatform(QWidget& window, std::function<void()> synchronize)
    : window_(window), synchronize_(std::move(synchronize)) {}

// The whole screen that the window is on, in logical pixels, room taken by panels included.
Size QtPlatform::Taille_Ecran() {
    const QSize s = window_.screen()->geometry().size();
    return {static_cast<double>(s.width()), static_cast<double>(s.height())};
}

// Rounded to the nearest whole pixel, halves away from zero: 299.5 gives 300. The width stays.
void QtPlatform::Hauteur_Fenetre(double hauteur) {
    window_.resize(window_.width(), static_cast<int>(std::lround(hauteur)));
}

void QtPlatform::Largeur_Fenetre(double largeur) {
    window_.resize(static_cast<int>(std::lround(largeur)), window_.height());
}

Size QtPlatform::Taille_Fenetre() {
    return {static_cast<double>(window_.width()), static_cast<double>(window_.height())};
}

void QtPlatform::Placer_Fenetre(double gauche, double haut) {
    window_.move(static_cast<int>(std::lround(gauche)), static_cast<int>(std::lround(haut)));
}

// Seeds from the clock once; later calls leave the sequence of draws running on. Until the first
// call, the generator has its default seed and would give the same draws at each run.
void QtPlatform::Randomize() {
    if (seeded_) return;
    generator_.seed(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    seeded_ = true;
}

double QtPlatform::Rnd() {
    if (source_) return source_();
    const double r = std::generate_canonical<double, 53>(generator_);
    return r < 1.0 ? r : std::nextafter(1.0, 0.0);  // a known rounding edge of the library
}

TimeOfDay QtPlatform::Time() {
    const QTime t = QTime::currentTime();
    return {t.hour(), t.minute(), t.second()};
}

std::string QtPlatform::Texte_Heure(TimeOfDay h) {
    const QLocale locale = QLocale::system();
    const QString format = timeFormatWithSeconds(locale.timeFormat(QLocale::ShortFormat),
                                                 locale.timeFormat(QLocale::LongFormat));
    return locale.toString(QTime(h.H, h.M, h.S), format).toStdString();
}

void QtPlatform::Pomper(std::chrono::microseconds duree) {
    synchronize_();
    if (player_) player_->waiting(duree);
    // In whole milliseconds, halves to even: at scale 1, 1500 microseconds wait 2 ms, while 400
    // give 0 and only let the waiting events in. The player was told the delay before scaling.
    const auto scaled = std::chrono::round<std::chrono::milliseconds>(duree * scale_);
    if (scaled <= std::chrono::milliseconds::zero()) {
        QCoreApplication::processEvents();
        return;
    }
    // A nested loop: clicks and timers are handled before this call returns, so the caller may
    // find the state changed after it.
    QEventLoop loop;
    QTimer::singleShot(scaled, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void QtPlatform::Beep() {
    QApplication::beep();
}

void QtPlatform::MsgBox(const std::string& texte) {
    if (player_) return player_->acknowledge(texte);
    synchronize_();
    ScaledMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(Titre_Form1), q(texte),
                         QMessageBox::Ok, &window_);
    box.execActive();
}

bool QtPlatform::Confirmer(const std::string& titre, const std::string& question) {
    if (player_) return player_->answer(titre, question);
    synchronize_();
    ScaledMessageBox box(QMessageBox::Question, q(titre), q(question), QMessageBox::Yes | QMessageBox::No,
              &window_);
    // Enter falls on No, and any result but Yes counts as a refusal.
    box.setDefaultButton(QMessageBox::No);
    // Told only around a box on screen: a player's answer has already returned above.
    if (watcher_) watcher_(true);
    const bool yes = box.execActive() == QMessageBox::Yes;
    if (watcher_) watcher_(false);
    return yes;
}

}  // namespace velistra::board
