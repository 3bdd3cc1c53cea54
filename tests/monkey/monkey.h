// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The monkey: plays many games of the real board window with random clicks, checks the
// game's invariants around every event, and writes out the events of a game that breaks
// one so that it replays exactly.
#include <deque>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tests/monkey/checker.h"

namespace velistra::monkey {

// Where the events of a game come from: chosen at random, or read from a saved list.
class Source {
  public:
    virtual ~Source() = default;
    // The next outermost event, or nothing when the game is over.
    virtual std::optional<Event> next(Driver& d) = 0;
    // The next event in the middle of pause number `pause`, or nothing for no more.
    virtual std::optional<Event> during(Driver& d, Pause kind, int pause) = 0;
    virtual bool answer(const std::string& question, int pause) = 0;
    // A reason why the game cannot go on as the list says; empty while it can.
    std::string diverged;
};

class RandomSource : public Source {
  public:
    RandomSource(unsigned long long seed, int players, bool deal, long long maxEvents);
    std::optional<Event> next(Driver& d) override;
    std::optional<Event> during(Driver& d, Pause kind, int pause) override;
    bool answer(const std::string& question, int pause) override;

  private:
    Event click(Driver& d, const std::string& name, int index, char button);
    Event anyClick(Driver& d);
    Event note(Driver& d, bool smart);
    char button(double left, double right);
    double uniform() { return std::generate_canonical<double, 53>(rng_); }

    std::mt19937_64 rng_;
    std::deque<Event> setup_;
    long long left_;
    int pause_ = -1, inPause_ = 0;
};

class ReplaySource : public Source {
  public:
    explicit ReplaySource(std::deque<Event> events) : events_(std::move(events)) {}
    std::optional<Event> next(Driver& d) override;
    std::optional<Event> during(Driver& d, Pause kind, int pause) override;
    bool answer(const std::string& question, int pause) override;

  private:
    std::deque<Event> events_;
};

struct Options {
    unsigned long long seed = 1;
    long long events = 20000;                // play games until this many events in all...
    int games = 1;                           // ...and at least this many games
    long long maxEvents = 1000;              // outermost events of one game at most
    int only = -1;                           // play only this game of the run
    std::string replay;                      // play this saved list instead
    std::string out = "monkey-failure.txt";  // where a failing game's events go
    bool progress = false;
};

// One game's outcome.
struct Outcome {
    std::vector<std::string> lines;  // its events, as saved
    std::vector<std::string> violations;
    Counts counts;
    enum class End { LastPlayer, Quit, Length, Violation } end = End::Length;
};

// Plays one game from `source` on a fresh window, after `prepare` (which may script the
// draws or set up the board) when given.
Outcome play(unsigned long long drawSeed, Source& source,
          const std::function<void(Driver&)>& prepare = {});

class Monkey {
  public:
    explicit Monkey(Options o) : o_(std::move(o)) {}
    int run();  // 0 when every game kept every invariant

    Counts total;
    int games = 0, lastPlayer = 0, quit = 0, length = 0;

  private:
    int replay();
    bool report(const Outcome& g, int index, const std::string& what);
    Options o_;
};

// What a run of `events` events shows it did not play: fewer turns, purchases, rents,
// cards of either deck, quick deals or bankruptcies than such a run always has. Empty when
// the game was played.
std::vector<std::string> unplayed(const Counts& c, long long events);

// Seeds of game `index` of a run: for the monkey's choices and for the rules' draws.
unsigned long long gameSeed(unsigned long long seed, int index);
unsigned long long drawSeed(unsigned long long gameSeed);

}  // namespace velistra::monkey
