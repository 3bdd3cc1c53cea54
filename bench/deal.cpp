// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One click on the quick deal with four players, from the press on the button to the
// widgets redrawn and the X server done with the drawing, repeated over many clicks.
// The deal draws from a generator of the game's kind with a fixed seed, so that every
// run deals the same sequence.
// Usage: bench_deal [CLICKS]   (200 by default; run on an X server, QT_QPA_PLATFORM=xcb)
// Prints one line: deal_p95_ms=.. deal_median_ms=.. deal_max_ms=.. deals_per_click=..
// paints_per_click=..
#include <random>

#include "bench/board_bench.h"

using namespace bench;

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int clicks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    xcb_connection_t* x = xConnection(app, "bench_deal");

    Silence sounds;
    velistra::board::BoardWindow window(&sounds);
    std::mt19937_64 generator(20240607);
    long long draws = 0;
    window.platform().setRandomSource([&] {
        ++draws;
        const double r = std::generate_canonical<double, 53>(generator);
        return r < 1.0 ? r : std::nextafter(1.0, 0.0);
    });
    showAndWait(window, "bench_deal");

    QWidget* add = window.element("Ajouter_1_joueur");
    QWidget* deal = window.element("Cde_Aléatoires");
    press(add);
    press(add);
    QCoreApplication::processEvents();
    if (window.game().Nb_Joueurs != 4) {
        std::fprintf(stderr, "bench_deal: the game has %d players, not 4\n",
                     window.game().Nb_Joueurs);
        return 2;
    }

    std::vector<double> ms;
    draws = 0;
    Paints paints;
    app.installEventFilter(&paints);
    for (int i = 0; i < clicks; ++i) {
        const auto start = Clock::now();
        press(deal);                        // the deal, then one synchronize
        QCoreApplication::processEvents();  // the repaint it asked for
        roundTrip(x);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::printf(
        "deal_p95_ms=%.2f deal_median_ms=%.2f deal_max_ms=%.2f deals_per_click=%.1f "
        "paints_per_click=%.1f\n",
        percentile(ms, 0.95), percentile(ms, 0.5), percentile(ms, 1.0),
        static_cast<double>(draws) / 39 / clicks, static_cast<double>(paints.count) / clicks);
    return 0;
}
