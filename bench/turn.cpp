// One turn's own work with its delays set to zero: a click on a die, the throw and the walk
// of the token, the square's action (never a card nor a box), then the widgets redrawn and
// the X server done with the drawing; repeated over many turns. The dice are drawn from a
// fixed seed, and a throw that would reach a card, the square that jails or a double is
// thrown again before the turn sees it, so that every run plays the same turns.
// Usage: bench_turn [TURNS]   (200 by default; run on an X server, QT_QPA_PLATFORM=xcb)
// Prints one line: turn_p95_ms=.. turn_median_ms=.. turn_max_ms=.. paints_per_turn=..
#include <random>
#include <set>

#include "board_bench.h"

using namespace bench;

namespace {

// Squares whose action is more than a walk: the cards, and the one that jails.
const std::set<int> Hors_Marche = {2, 7, 17, 22, 33, 36, 30};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int turns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    xcb_connection_t* x = xConnection(app, "bench_turn");

    Silence sounds;
    velistra::board::BoardWindow window(&sounds);
    velistra::Partie& game = window.game();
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
    std::vector<double> ms;
    Paints paints;
    app.installEventFilter(&paints);
    for (int i = 0; i < turns; ++i) {
        const int next = game.Joueur_Courant % game.Nb_Joueurs + 1;
        const int from = game.Pos_Joueur[next];
        const auto start = Clock::now();
        press(die);                         // the whole turn, its delays handled at once
        QCoreApplication::processEvents();  // the repaint it asked for
        roundTrip(x);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        // Only a plain throw and walk counts: anything else makes the figure meaningless.
        const velistra::Form1& f = window.model();
        if (game.Joueur_Courant != next || game.Pos_Joueur[next] != (from + thrown) % 40 ||
            f.Label_Chance.Visible || f.Label_Caisse_C.Visible || !f.IMAG_2_Dés[0].Enabled ||
            !f.IMAG_2_Dés[0].Visible) {
            std::fprintf(stderr, "bench_turn: turn %d was not a plain throw and walk\n", i + 1);
            return 2;
        }
    }
    std::printf("turn_p95_ms=%.3f turn_median_ms=%.3f turn_max_ms=%.3f paints_per_turn=%.1f\n",
                percentile(ms, 0.95), percentile(ms, 0.5), percentile(ms, 1.0),
                static_cast<double>(paints.count) / turns);
    return 0;
}
