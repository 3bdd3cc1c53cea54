// One click on the quick deal with four players, from the press on the button to the
// widgets redrawn and the X server done with the drawing, repeated over many clicks.
// The deal draws from a generator of the game's kind with a fixed seed, so that every
// run deals the same sequence.
// Usage: bench_deal [CLICKS]   (200 by default; run on an X server, QT_QPA_PLATFORM=xcb)
// Prints one line: deal_p95_ms=.. deal_median_ms=.. deal_max_ms=.. deals_per_click=..
// paints_per_click=..
#include <xcb/xcb.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "board_window.h"

namespace {

using Clock = std::chrono::steady_clock;

class Silence : public velistra::Sons {
  public:
    void Vider_File() override {}
    void Ajouter_Son(const std::string&) override {}
    void Jouer_Son(const std::string&) override {}
};

// A press and a release of the left button in the middle of the button, as a player does.
void press(QWidget* w) {
    const QPointF at = QRectF(w->rect()).center();
    const QPointF global = w->mapToGlobal(at);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, global, Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

// Returns once the X server has handled every request sent so far, the drawing included.
void roundTrip(xcb_connection_t* c) {
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// Counts the widgets painted: proof that the time measured includes the redrawing.
class Paints : public QObject {
  public:
    long long count = 0;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count;
        return QObject::eventFilter(o, e);
    }
};

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(v.size())));
    return v[std::max<std::size_t>(rank, 1) - 1];
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const int clicks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) {
        std::fprintf(stderr, "bench_deal: needs an X server (QT_QPA_PLATFORM=xcb)\n");
        return 2;
    }

    Silence sounds;
    velistra::board::BoardWindow window(&sounds);
    std::mt19937_64 generator(20240607);
    long long draws = 0;
    window.platform().setRandomSource([&] {
        ++draws;
        const double r = std::generate_canonical<double, 53>(generator);
        return r < 1.0 ? r : std::nextafter(1.0, 0.0);
    });
    window.show();
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (!(window.windowHandle() && window.windowHandle()->isExposed())) {
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "bench_deal: the window was never shown\n");
            return 2;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }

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
        roundTrip(x11->connection());
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::printf(
        "deal_p95_ms=%.2f deal_median_ms=%.2f deal_max_ms=%.2f deals_per_click=%.1f "
        "paints_per_click=%.1f\n",
        percentile(ms, 0.95), percentile(ms, 0.5), percentile(ms, 1.0),
        static_cast<double>(draws) / 39 / clicks, static_cast<double>(paints.count) / clicks);
    return 0;
}
