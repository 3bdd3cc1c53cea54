// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The monkey's own checks: each invariant catches a game that breaks it, a saved game
// replays exactly, and the driver quits in the middle of a turn as a person would.
#include <QApplication>
#include <QtTest>
#include <deque>
#include <sstream>

#include "tests/monkey/monkey.h"

using namespace velistra;
using namespace velistra::monkey;

namespace {

// Draws that make the dice show d0 and d7, then anything.
std::function<double()> dice(std::deque<int> faces) {
    return [faces]() mutable {
        if (faces.empty()) return 0.5;
        const int f = faces.front();
        faces.pop_front();
        return (f - 0.5) / 6;
    };
}

Event at(Driver& d, const std::string& name, int index, char button = 'L') {
    const QWidget* w = d.widget(name, index);
    return Event::click(name, index, button, QPoint(w->width() / 2, w->height() / 2));
}

// Player 2 owns square `s`, marker and count included.
void give(Driver& d, int s) {
    d.game().Proprio_Case[s] = 2;
    d.model().Label10[s].Caption = "2";
    d.model().Label10[s].Visible = true;
    d.game().Compter_Terrains();
    d.window().synchronize();
}

// A turn from a list: its clicks, then at the first pause of one kind more clicks, with
// Yes to every question.
class Script : public Source {
  public:
    std::deque<Event> top;
    Pause when = Pause::Roll;
    std::deque<Event> inside;
    bool diceEnabledInside = true;
    int seen = -1;

    std::optional<Event> next(Driver&) override {
        if (top.empty()) return std::nullopt;
        Event e = top.front();
        top.pop_front();
        return e;
    }
    std::optional<Event> during(Driver& d, Pause kind, int pause) override {
        if (kind != when || inside.empty() || (seen >= 0 && seen != pause)) return std::nullopt;
        seen = pause;
        diceEnabledInside = d.model().IMAG_2_Dés[0].Enabled;
        Event e = inside.front();
        inside.pop_front();
        return e;
    }
    bool answer(const std::string&, int) override { return true; }
};

}  // namespace

class TestMonkey : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setApplicationDisplayName("Velistra multimédia"); }

    // Each invariant catches a board that breaks it, and only then.
    void checkerCatchesABrokenGame_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("report");
        QTest::newRow("cash outside Maj_Cpt") << "cash"
                                              << "the ledger says";
        QTest::newRow("token off the board") << "position"
                                             << "stands on square 40";
        QTest::newRow("tax square owned") << "tax owned"
                                          << "square 4 has an owner";
        QTest::newRow("owner marker hidden") << "marker"
                                             << "owner marker of square 1";
        QTest::newRow("mat total") << "mat"
                                   << "Somme_Tapis is 5";
        QTest::newRow("dice hidden, no rent") << "dice"
                                              << "hidden with no rent due";
        QTest::newRow("account label") << "account"
                                       << "account of player 1 reads";
        QTest::newRow("sound queue stalled") << "queue"
                                             << "waits for an end";
        QTest::newRow("cash moved by Aide") << "aide pays"
                                            << "from Command1";
        QTest::newRow("rent not the one shown") << "rent"
                                                << "that the mat settles";
        QTest::newRow("a turn pays with no cause") << "turn pays"
                                                   << "with no cause on square 3";
        QTest::newRow("widget not synchronized") << "widget"
                                                 << "the widget of Label5(-1)";
    }
    void checkerCatchesABrokenGame() {
        QFETCH(QString, fault);
        QFETCH(QString, report);
        Driver d(7);
        d.setDraws(dice({1, 2}));
        if (fault == "rent") give(d, 3);
        Checker c(d);
        // A first turn: player 1 walks to square 3.
        const Event die = at(d, "IMAG_2_Dés", 0);
        c.before(die);
        QVERIFY(d.deliver(die));
        c.after(die, true);
        c.betweenEvents();
        QCOMPARE(c.violations(), std::vector<std::string>{});

        Game& g = d.game();
        Form1& f = d.model();
        if (fault == "cash") g.Cpt_Joueur[1] = static_cast<Entier>(g.Cpt_Joueur[1] - 10);
        if (fault == "position") g.Pos_Joueur[2] = 40;
        if (fault == "tax owned") {
            g.Proprio_Case[4] = 1;
            f.Label10[4].Caption = "1";
            f.Label10[4].Visible = true;
        }
        if (fault == "marker") g.Proprio_Case[1] = 2;
        if (fault == "mat") g.Somme_Tapis = 5;
        if (fault == "dice") f.IMAG_2_Dés[0].Visible = f.IMAG_2_Dés[7].Visible = false;
        if (fault == "account") f.Label4[1].Caption = "999 Euro P0";
        if (fault == "queue") d.sounds().timer.enabled = d.sounds().player.playing = false;
        if (fault == "aide pays") {
            const Event aide = at(d, "Command1", -1);
            c.before(aide);
            g.Maj_Cpt(10, 1);
            c.after(aide, true);
        }
        if (fault == "turn pays") {
            const Event again = at(d, "IMAG_2_Dés", 7);
            c.before(again);
            g.Maj_Cpt(-200, g.Joueur_Courant);
            c.after(again, true);
        }
        if (fault == "widget") f.Label5.Caption = "12:00:00";
        if (fault == "rent") {  // the rules double a rent that the panel shows single
            QCOMPARE(f.Label8.Caption, "Loyer : 12 Euro");
            g.Loyer_Double = true;
            const Event ten = at(d, "Imag_Distrib_B", 3), two = at(d, "Imag_Distrib_B", 1);
            for (const Event& e : {ten, two}) {
                c.before(e);
                QVERIFY(d.deliver(e));
                c.after(e, true);
            }
        }
        c.betweenEvents();
        QVERIFY(!c.violations().empty());
        std::ostringstream all;
        for (const std::string& v : c.violations()) all << v << '\n';
        QVERIFY2(all.str().find(report.toStdString()) != std::string::npos, all.str().c_str());
    }

    // A game played at random replays from its saved list to the same events and counts.
    void savedGameReplaysExactly() {
        const unsigned long long seed = gameSeed(3, 4);
        RandomSource random(seed, 3, true, 400);
        const Outcome first = play(drawSeed(seed), random);
        QCOMPARE(first.violations, std::vector<std::string>{});
        QVERIFY(first.counts.events > 400);
        QVERIFY(first.counts.nested > 0);

        std::deque<Event> list;
        for (size_t i = 1; i < first.lines.size(); ++i) {
            std::optional<Event> e = Event::parse(first.lines[i]);
            QVERIFY2(e, first.lines[i].c_str());
            QCOMPARE(e->text(), first.lines[i]);
            list.push_back(*e);
        }
        ReplaySource replay(list);
        const Outcome again = play(drawSeed(seed), replay);
        QCOMPARE(again.violations, std::vector<std::string>{});
        QCOMPARE(again.lines, first.lines);
        QCOMPARE(again.counts.ledger, first.counts.ledger);
        QCOMPARE(again.counts.turns, first.counts.turns);
    }

    // A list that the game does not follow is reported, not played on blindly.
    void replayThatDivergesIsReported() {
        std::deque<Event> list = {Event::click("IMAG_2_Dés", 0, 'L', {20, 20}),
                                  Event::answer(true)};
        list.back().pause = 1;
        list.push_back(Event::click("Command1", -1, 'L', {5, 5}));
        ReplaySource replay(list);
        const Outcome g = play(11, replay);
        QCOMPARE(g.end, Outcome::End::Violation);
        QVERIFY(g.violations.back().rfind("replay:", 0) == 0);
    }

    // The quit door answered Yes while the dice roll, while the token walks, and while the
    // turn waits after a double with a rent being paid on the mat: the exit is seen once, in
    // the middle of the turn (dice disabled), and the game is whole when it is seen.
    void quitInTheMiddleOfATurn_data() {
        QTest::addColumn<int>("when");
        QTest::newRow("roll") << static_cast<int>(Pause::Roll);
        QTest::newRow("walk") << static_cast<int>(Pause::Walk);
        QTest::newRow("double, rent on the mat") << static_cast<int>(Pause::Double);
    }
    void quitInTheMiddleOfATurn() {
        QFETCH(int, when);
        const bool twice = static_cast<Pause>(when) == Pause::Double;
        Script script;
        script.when = static_cast<Pause>(when);
        std::deque<int> faces = twice ? std::deque<int>{3, 3} : std::deque<int>{1, 2};
        Outcome g = play(5, script, [&](Driver& d) {
            d.setDraws(dice(faces));
            give(d, 6);  // a double of 3 takes player 1 onto square 6: a rent of 10
            script.top = {at(d, "IMAG_2_Dés", 7)};
            if (twice) script.inside.push_back(at(d, "Imag_Distrib_B", 3));
            script.inside.push_back(at(d, "Bouton_Quitter", -1));
        });
        QCOMPARE(g.violations, std::vector<std::string>{});
        QCOMPARE(g.end, Outcome::End::Quit);
        QCOMPARE(g.counts.quits, 1);
        QVERIFY(script.inside.empty());
        QVERIFY(!script.diceEnabledInside);
        QCOMPARE(g.counts.rents, twice ? 1 : 0);
    }

    // The checker knows a card by its draw, not by the game's texts: a card that shows the
    // text of another is caught; the card as the game has it passes.
    void checkerKnowsTheCardByItsDraw_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("report");
        QTest::newRow("the card's own text") << " Avance jusqu'à la case Départ" << "";
        QTest::newRow("another card's text")
            << " Amende pour ivresse: 100 Euro"
            << "the Chance label shows \" Amende pour ivresse: 100 Euro\" for card 7";
    }
    void checkerKnowsTheCardByItsDraw() {
        QFETCH(QString, texte);
        QFETCH(QString, report);
        Driver d(7);
        d.setDraws(dice({3, 4}));  // square 7, then 0.5: Chance card 7, +200 and to the start
        d.game().Texte_Chance[7] = texte.toStdString();
        Checker c(d);
        const Event die = at(d, "IMAG_2_Dés", 0);
        c.before(die);
        QVERIFY(d.deliver(die));
        c.after(die, true);
        c.betweenEvents();
        QCOMPARE(QString::fromStdString(d.model().Label_Chance.Caption), texte);
        QCOMPARE(d.game().Cpt_Joueur[1], 1200);
        std::ostringstream all;
        for (const std::string& v : c.violations()) all << v << '\n';
        if (report.isEmpty())
            QVERIFY2(c.violations().empty(), all.str().c_str());
        else
            QVERIFY2(all.str().find(report.toStdString()) != std::string::npos, all.str().c_str());
    }
};

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
