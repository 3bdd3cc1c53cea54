// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/monkey/monkey.h"

#include <QApplication>
#include <chrono>
#include <fstream>
#include <iostream>

namespace velistra::monkey {

namespace {

// Plays whole games from random or replayed events and records each event as a line, so that a
// game can be repeated. Monkey::run derives a seed for each game, and play asks a Source for the
// next event, records it and passes it to the Driver between two calls of the Checker. While an
// event runs, the Driver's hooks come back into play for the events of a pause and for answers,
// which take the same road into the list. RandomSource chooses from what the window shows;
// ReplaySource hands out its list and sets diverged when the game no longer fits it.
unsigned long long splitmix(unsigned long long x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

int livePlayers(Game& g) {
    int live = 0;
    // Players are numbered from 1, and one is live while its Cpt_Joueur is zero or more.
    for (int p = 1; p <= g.Nb_Joueurs; ++p) live += g.Cpt_Joueur[p] >= 0;
    return live;
}

// The amount that the payment panel asks for, or 0.
int amountDue(Form1& f) {
    const std::string& t = f.Label8.Caption;
    // The number is read after the first ": " of the caption and ends at the first character that
    // is not a digit. A caption without ": " or without a number there gives 0.
    const auto colon = t.find(": ");
    if (colon == std::string::npos) return 0;
    try {
        return std::stoi(t.substr(colon + 2));
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

// Depends on nothing but the run's seed and the index, so --game G can play one game without those
// before it. The unsigned product may wrap.
unsigned long long gameSeed(unsigned long long seed, int index) {
    return splitmix(seed * 1000003ull + static_cast<unsigned long long>(index));
}

// The driver and the random source use the same kind of generator; a second seed keeps the dice
// from repeating the numbers that choose the events.
unsigned long long drawSeed(unsigned long long gameSeed) {
    return splitmix(gameSeed ^ 0x5EEDull);
}

// --- random events

RandomSource::RandomSource(unsigned long long seed, int players, bool deal, long long maxEvents)
    : rng_(seed), left_(maxEvents) {
    // Four players queue two clicks, two players none. The empty points are placeholders: next
    // draws the real ones.
    for (int i = 2; i < players; ++i)
        setup_.push_back(Event::click("Ajouter_1_joueur", -1, 'L', {}));
    if (deal) setup_.push_back(Event::click("Cde_Aléatoires", -1, 'L', {}));
}

char RandomSource::button(double left, double right) {
    // One draw decides: with 0.8 and 0.15, a u of 0.9 is R and 0.97 is M.
    const double u = uniform();
    return u < left ? 'L' : u < left + right ? 'R' : 'M';
}

// A click at a random point of the element, never on the web link.
Event RandomSource::click(Driver& d, const std::string& name, int index, char b) {
    QWidget* w = d.widget(name, index);
    QWidget& win = d.window();
    QPoint p;
    // If all 20 tries land on Label15, p is left at the element's top left corner.
    for (int i = 0; i < 20; ++i) {
        p = name == "Frame_Dés" ? d.bareSurfacePoint(rng_)
                                : QPoint(static_cast<int>(rng_() % w->width()),
                                         static_cast<int>(rng_() % w->height()));
        QWidget* under = win.childAt(w->mapTo(&win, p));
        if (!under || under->objectName() != "Label15") break;
        p = {};
    }
    return Event::click(name, index, b, p);
}

// A banknote: the one that brings the mat closest to what is due, or any one.
Event RandomSource::note(Driver& d, bool smart) {
    if (!smart) return click(d, "Imag_Distrib_B", static_cast<int>(rng_() % 9), button(0.8, 0.15));
    const int due = amountDue(d.model());
    // With 350 due and 100 on the mat, aim is 250 and the click is a left one. With 400 on the
    // mat, rest is -50, so aim goes back to 350 and the click is a right one.
    const int rest = due - d.game().Somme_Tapis;
    const int aim = rest > 0 ? rest : due;
    // Relies on Valeur_Billet rising: i ends on the largest note not above aim, or on 0 when there
    // is none.
    int i = 0;
    while (i < 8 && Valeur_Billet[i + 1] <= aim) ++i;
    return click(d, "Imag_Distrib_B", i, rest > 0 ? 'L' : 'R');
}

// Any element, as a player who does not know the rules would click.
Event RandomSource::anyClick(Driver& d) {
    // The limits are running totals, so an element's share is the gap to the limit before: 12% for
    // Command1, but 0.15% for Bouton_Quitter, where a Yes ends the game.
    const double u = uniform();
    if (u < 0.12) return click(d, "Command1", -1, 'L');
    if (u < 0.24) return click(d, "Frame_Dés", -1, 'L');
    if (u < 0.28) return click(d, uniform() < 0.5 ? "Ajouter_1_joueur" : "Cde_Aléatoires", -1, 'L');
    if (u < 0.2815) return click(d, "Bouton_Quitter", -1, button(0.9, 0.1));
    if (u < 0.6) return click(d, "IMAG_2_Dés", uniform() < 0.5 ? 0 : 7, button(0.75, 0.2));
    return note(d, false);
}

std::optional<Event> RandomSource::next(Driver& d) {
    // Pause numbers start again at 1 with each outermost event. Without this reset, its first
    // pause could pass for the last one of the event before.
    pause_ = -1;
    if (!setup_.empty()) {
        Event e = setup_.front();
        setup_.pop_front();
        return click(d, e.name, e.index, e.button);
    }
    // Setup clicks returned above and events delivered during a pause do not use up left_.
    if (left_-- <= 0) return std::nullopt;
    Form1& f = d.model();
    const bool panel = f.Frame_Je_Paie.Visible, dice = f.IMAG_2_Dés[0].Visible;
    // Weights are relative and need not add up to 100: with only the dice available the total is
    // 42, so a throw has 30 chances in 42.
    const double weights[] = {
        panel ? 55.0 : 0.0,       // the note that pays
        dice ? 30.0 : 0.0,        // a throw
        d.canTick() ? 5.0 : 0.0,  // Timer1
        d.canEnd() ? 5.0 : 0.0,   // the end of a sound
        12.0,                     // anything
    };
    double total = 0;
    for (double w : weights) total += w;
    // With weights 0, 30, 0, 0, 12 and u at 35, the walk takes off 30, passes the two zeros with 5
    // left and stops at the last entry. A zero weight is never chosen, and the bound on k makes
    // "anything" the fallback.
    double u = uniform() * total;
    int k = 0;
    while (k < 4 && u >= weights[k]) u -= weights[k++];
    switch (k) {
        case 0:
            return note(d, true);
        case 1:
            return click(d, "IMAG_2_Dés", uniform() < 0.5 ? 0 : 7, button(0.75, 0.2));
        case 2:
            return Event::tick();
        case 3:
            return Event::done();
        default:
            return anyClick(d);
    }
}

std::optional<Event> RandomSource::during(Driver& d, Pause kind, int pause) {
    // play calls this again after each event until it returns nothing, so the count is drawn once
    // and then used up. Only the latest number is kept: coming back to an outer pause after a
    // nested one draws a new count.
    if (pause != pause_) {  // a new pause: how many events come in it
        pause_ = pause;
        // This is the chance of a first event. Each further one has 0.6, up to 12 in all.
        const double chance = kind == Pause::Double ? 0.7 : kind == Pause::Box ? 0.25 : 0.03;
        inPause_ = 0;
        while (inPause_ < 12 && uniform() < (inPause_ == 0 ? chance : 0.6)) ++inPause_;
    }
    if (inPause_ == 0) return std::nullopt;
    --inPause_;
    const bool tick = d.canTick(), end = d.canEnd();
    if (kind == Pause::Box) {  // a modal box: only the timers run
        if (tick && (!end || uniform() < 0.5)) return Event::tick();
        if (end) return Event::done();
        return std::nullopt;
    }
    const double u = uniform();
    // A choice that is not possible falls through to the next test: a u of 0.1 without a running
    // timer may still end a sound, pay or click anywhere.
    if (u < 0.15 && tick) return Event::tick();
    if (u < 0.3 && end) return Event::done();
    if (u < 0.75 && d.model().Frame_Je_Paie.Visible) return note(d, true);
    return anyClick(d);
}

bool RandomSource::answer(const std::string& question, int /*pause*/) {
    // The text must match to the letter, leading spaces included, for the lower chance of a Yes.
    return uniform() < (question == "   Veux tu quitter le jeu ?" ? 0.3 : 0.5);
}

// --- replayed events

std::optional<Event> ReplaySource::next(Driver& /*d*/) {
    if (events_.empty()) return std::nullopt;
    Event e = events_.front();
    events_.pop_front();
    // A pause number or an answer at the head here means that its wait or question never came up.
    // An empty list, in contrast, is a normal end.
    if (e.pause != 0 || e.kind == Event::Kind::Answer || e.kind == Event::Kind::Game) {
        diverged = "the game did not come to what the list says next: " + e.text();
        return std::nullopt;
    }
    return e;
}

std::optional<Event> ReplaySource::during(Driver& /*d*/, Pause /*kind*/, int pause) {
    // An event for another pause stays in the list without an error: a later pause may take it, or
    // next reports it.
    if (events_.empty() || events_.front().pause != pause ||
        events_.front().kind == Event::Kind::Answer)
        return std::nullopt;
    Event e = events_.front();
    events_.pop_front();
    e.pause = 0;
    return e;
}

bool ReplaySource::answer(const std::string& /*question*/, int pause) {
    if (events_.empty() || events_.front().kind != Event::Kind::Answer ||
        events_.front().pause != pause) {
        // Keeps the first message, since later mismatches may only follow from it.
        if (diverged.empty()) diverged = "a question came where the list has no answer";
        return false;
    }
    const bool yes = events_.front().yes;
    events_.pop_front();
    return yes;
}

// --- one game

Outcome play(unsigned long long draws, Source& source, const std::function<void(Driver&)>& prepare) {
    Outcome g;
    Driver d(draws);
    // Runs before the checker exists and the hooks are set, so what it does is neither recorded
    // nor checked.
    if (prepare) prepare(d);
    Checker c(d);
    // This is the seed of the draws, not that of the run, because replay passes it straight back
    // to play.
    g.lines.push_back(Event::game(draws).text());
    auto stop = [&] {
        return !c.violations().empty() || d.exits() > 0 || !source.diverged.empty();
    };
    auto deliver = [&](Event e, int pause, bool inBox) {
        // The line is written before delivery because nested events add theirs meanwhile, and a
        // replay needs the outer one first. The pause is for the line alone; checker and driver
        // get 0.
        e.pause = pause;
        g.lines.push_back(e.text());
        e.pause = 0;
        c.before(e);
        const bool ok = d.deliver(e);
        c.after(e, ok, inBox);
    };
    d.onPause = [&](Pause kind, int pause) {
        c.pause(kind);
        // A delivered event can reach a pause of its own and enter this hook again. stop is tested
        // before each event, so nothing more is let in after a violation or a Yes to quitting.
        while (!stop()) {
            std::optional<Event> e = source.during(d, kind, pause);
            if (!e) break;
            deliver(*e, pause, kind == Pause::Box);
        }
    };
    d.onQuestion = [&](const std::string& title, const std::string& question) {
        // onPause has already run for this box, so the number includes pauses that its nested
        // events caused. A replay counts the same way.
        const bool yes = source.answer(question, d.pauses());
        Event a = Event::answer(yes);
        a.pause = d.pauses();
        g.lines.push_back(a.text());
        c.question(title, question, yes);
        return yes;
    };
    d.onMessage = [&](const std::string& text) { c.message(text); };

    while (!stop() && livePlayers(d.game()) > 1) {
        std::optional<Event> e = source.next(d);
        if (!e) break;
        deliver(*e, 0, false);
        QApplication::processEvents();  // what a person sees: the window painted
        c.betweenEvents();
    }
    g.violations = c.violations();
    // A replay that leaves its list counts as a violation and so fails the run.
    if (!source.diverged.empty()) g.violations.push_back("replay: " + source.diverged);
    g.counts = c.counts();
    // The order sets the priority: a game that broke a rule and was also quit is a Violation.
    // Length remains when the source ran out with several players live.
    g.end = !g.violations.empty()        ? Outcome::End::Violation
            : d.exits() > 0              ? Outcome::End::Quit
            : livePlayers(d.game()) <= 1 ? Outcome::End::LastPlayer
                                         : Outcome::End::Length;
    return g;
}

// --- the run

bool Monkey::report(const Outcome& g, int index, const std::string& what) {
    if (g.violations.empty()) return true;
    std::cerr << "monkey: " << g.violations.size() << " violation(s) in " << what << ":\n";
    for (size_t i = 0; i < g.violations.size() && i < 20; ++i)
        std::cerr << "  " << g.violations[i] << '\n';
    std::ofstream out(o_.out);
    // replay skips lines starting with #, so the file can be passed to --replay as it is.
    out << "# monkey --seed " << o_.seed << " --game " << index << '\n';
    for (const std::string& l : g.lines) out << l << '\n';
    std::cerr << "monkey: seed " << o_.seed << ", game " << index << "; its " << g.lines.size()
              << " events are in " << o_.out << "\nmonkey: replay with: monkey --replay " << o_.out
              << "   or: monkey --seed " << o_.seed << " --game " << index
              << "\nmonkey: events of the game:\n";
    for (const std::string& l : g.lines) std::cerr << l << '\n';
    return false;
}

// Returns 2 when the file cannot be read or parsed, 1 when the game breaks a rule or leaves the
// list, and 0 otherwise.
int Monkey::replay() {
    std::ifstream in(o_.replay);
    if (!in) {
        std::cerr << "monkey: cannot read " << o_.replay << '\n';
        return 2;
    }
    std::deque<Event> events;
    std::string line;
    unsigned long long draws = 0;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (line.empty() || line[0] == '#') continue;
        std::optional<Event> e = Event::parse(line);
        if (!e) {
            std::cerr << "monkey: " << o_.replay << ':' << n << ": not an event: " << line << '\n';
            return 2;
        }
        // The Game line is not queued, as it only supplies the seed of the draws; without one the
        // seed stays 0.
        if (e->kind == Event::Kind::Game)
            draws = e->seed;
        else
            events.push_back(*e);
    }
    ReplaySource source(std::move(events));
    Outcome g = play(draws, source);
    total += g.counts;
    games = 1;
    if (!g.violations.empty()) {
        std::cerr << "monkey: the replay of " << o_.replay << " breaks:\n";
        for (const std::string& v : g.violations) std::cerr << "  " << v << '\n';
        return 1;
    }
    return 0;
}

std::vector<std::string> unplayed(const Counts& c, long long events) {
    // Per event, between a third and a twelfth of what a long run shows (1,016,670 events:
    // 249,783 turns, 10,898 purchases, 69,053 rents, 15,633 and 16,108 cards, 510 deals,
    // 615 bankruptcies); the deals and the bankruptcies from 20,000 events on.
    const struct {
        const char* what;
        long long seen, per;
    } floors[] = {
        {"turns", c.turns, 10},
        {"purchases", c.purchases, 500},
        {"rents", c.rents, 100},
        {"Community Chest cards", c.communityChest, 200},
        {"Chance cards", c.chance, 200},
        {"quick deals", c.deals, 20000},
        {"bankruptcies", c.bankruptcies, 20000},
    };
    std::vector<std::string> missing;
    // The division rounds down: 5,000 events call for 500 turns, 10 purchases and 50 rents, but
    // for no deal or bankruptcy.
    for (const auto& f : floors) {
        const long long least = events / f.per;
        if (f.seen < least)
            missing.push_back(std::to_string(f.seen) + " " + f.what + ", fewer than " +
                              std::to_string(least));
    }
    return missing;
}

int Monkey::run() {
    if (!o_.replay.empty()) return replay();
    const auto start = std::chrono::steady_clock::now();
    for (int i = o_.only >= 0 ? o_.only : 0;; ++i) {
        // With --game only that index is played. Otherwise the run goes on until both the events
        // and the games asked for are reached, and the last game is played to its end.
        if (o_.only >= 0 ? i > o_.only : total.events >= o_.events && games >= o_.games) break;
        const unsigned long long seed = gameSeed(o_.seed, i);
        // The setup follows from the index alone, so --game G finds it again. Six games in a row
        // cover 2, 3 and 4 players without and then with the deal: game 4 has 3 players and a
        // deal.
        const int players = 2 + i % 3;
        const bool deal = (i / 3) % 2 == 1;
        RandomSource source(seed, players, deal, o_.maxEvents);
        Outcome g = play(drawSeed(seed), source);
        total += g.counts;
        ++games;
        lastPlayer += g.end == Outcome::End::LastPlayer;
        quit += g.end == Outcome::End::Quit;
        length += g.end == Outcome::End::Length;
        const std::string what = "game " + std::to_string(i) + " (" + std::to_string(players) +
                                 " players, " + (deal ? "quick deal" : "no deal") + ")";
        // The first game with a violation ends the run, so the saved file is the list of that
        // game.
        if (!report(g, i, what)) return 1;
        if (o_.progress && games % 100 == 0) {
            const double s =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::cerr << "monkey: " << games << " games, " << total.events << " events, " << s
                      << " s\n";
        }
    }
    return 0;
}

}  // namespace velistra::monkey
