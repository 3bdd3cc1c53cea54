// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// One turn's own work with its delays set to zero: a click on a die, the throw and the walk
// of the token, the square's action (never a card nor a box), then the widgets redrawn and
// the X server done with the drawing; repeated over many turns. The dice are drawn from a
// fixed seed, and a throw that would reach a card, the square that jails or a double is
// thrown again before the turn sees it, so that every run plays the same turns.
// Measured twice: as the game does it, every frame of the dice and every step of the token
// drawn and sent to the X server at its pass through the event loop; then with the drawing
// held back to the end of the turn (the widgets still brought to the model at every pass),
// since with no delay no player could see the frames in between.
// Usage: bench_turn [TURNS [every|once]]   (200 turns of both by default; run on an X
// server, QT_QPA_PLATFORM=xcb; one of the two alone for a profiler)
// Prints one line: turn_p95_ms=.. turn_median_ms=.. turn_max_ms=.. paints_per_turn=..
// turn_once_p95_ms=.. turn_once_median_ms=.. turn_once_max_ms=.. paints_once_per_turn=..
#include <random>
#include <set>
#include <string>

#include "bench/board_bench.h"

using namespace bench;

namespace {

// Squares whose action is more than a walk: the cards, and the one that jails.
const std::set<int> Hors_Marche = {2, 7, 17, 22, 33, 36, 30};

// While on, holds back the requests to draw the window: what the widgets mark to be drawn
// adds up until the window is told to draw once.
class HeldDrawing : public QObject {
  public:
    bool on = false;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        return on && e->type() == QEvent::UpdateRequest ? true : QObject::eventFilter(o, e);
    }
};

struct Figures {
    std::vector<double> ms;
    long long paints = 0;
};

void print(const char* name, const Figures& f) {
    std::printf("%s_p95_ms=%.3f %s_median_ms=%.3f %s_max_ms=%.3f ", name, percentile(f.ms, 0.95),
                name, percentile(f.ms, 0.5), name, percentile(f.ms, 1.0));
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int turns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    xcb_connection_t* x = xConnection(app, "bench_turn");

    Silence sounds;
    velistra::board::BoardWindow window(&sounds);
    velistra::Game& game = window.game();
    window.platform().setTimeScale(0);

    // Each throw draws die 0 then die 7; the pair is chosen at the first draw.
    std::mt19937 generator(20240607);
    std::uniform_int_distribution<int> face(1, 6);
    int pending = 0, thrown = 0;
    window.platform().setRandomSource([&] {
        if (pending) return (std::exchange(pending, 0) - 0.5) / 6;
        const int from = game.Pos_Joueur[game.Joueur_Courant];
        int d0, d7;
        do {
            d0 = face(generator);
            d7 = face(generator);
        } while (d0 == d7 || Hors_Marche.count((from + d0 + d7) % 40));
        pending = d7;
        thrown = d0 + d7;
        return (d0 - 0.5) / 6;
    });
    showAndWait(window, "bench_turn");

    QWidget* die = window.element("IMAG_2_Dés", 0);
    Paints paints;
    app.installEventFilter(&paints);
    HeldDrawing held;
    window.installEventFilter(&held);
    Figures everyFrame, once;
    const std::string only = argc > 2 ? argv[2] : "";
    for (Figures* f : {&everyFrame, &once}) {
        if (only == (f == &once ? "every" : "once")) continue;
        const long long paintsBefore = paints.count;
        for (int i = 0; i < turns; ++i) {
            const int next = game.Joueur_Courant % game.Nb_Joueurs + 1;
            const int from = game.Pos_Joueur[next];
            const auto start = Clock::now();
            held.on = f == &once;
            press(die);  // the whole turn, its delays handled at once
            held.on = false;
            if (f == &once) {
                QEvent draw(QEvent::UpdateRequest);
                QCoreApplication::sendEvent(&window, &draw);
            }
            QCoreApplication::processEvents();  // the repaint it asked for
            roundTrip(x);
            f->ms.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            // Only a plain throw and walk counts: anything else makes the figure meaningless.
            const velistra::Form1& m = window.model();
            if (game.Joueur_Courant != next || game.Pos_Joueur[next] != (from + thrown) % 40 ||
                m.Label_Chance.Visible || m.Label_Caisse_C.Visible || !m.IMAG_2_Dés[0].Enabled ||
                !m.IMAG_2_Dés[0].Visible) {
                std::fprintf(stderr, "bench_turn: turn %d was not a plain throw and walk\n", i + 1);
                return 2;
            }
        }
        f->paints = paints.count - paintsBefore;
    }
    if (!everyFrame.ms.empty()) {
        print("turn", everyFrame);
        std::printf("paints_per_turn=%.1f ", static_cast<double>(everyFrame.paints) / turns);
    }
    if (!once.ms.empty()) {
        print("turn_once", once);
        std::printf("paints_once_per_turn=%.1f", static_cast<double>(once.paints) / turns);
    }
    std::printf("\n");
    return 0;
}
