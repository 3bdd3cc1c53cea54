// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's invariants, checked by the monkey around every event it delivers, and the
// counts of what happened, taken from what the rules did (the ledger of Maj_Cpt, the board).
#include <string>
#include <vector>

#include "tests/monkey/driver.h"

namespace velistra::monkey {

struct Counts {
    long long events = 0;  // delivered: clicks, ticks, ends of sounds
    long long nested = 0;  // of which in the middle of another event
    long long clicks = 0;
    long long turns = 0;  // clicks that played a turn
    long long jailTurns = 0;
    long long bankruptcies = 0;
    long long purchases = 0;
    long long rents = 0;
    long long communityChest = 0;
    long long chance = 0;
    long long deals = 0;
    long long quits = 0;   // Yes to the quit question
    long long ledger = 0;  // calls of Maj_Cpt
    Counts& operator+=(const Counts& o);
};

struct Card;

class Checker {
  public:
    explicit Checker(Driver& driver);

    // Around every event, the nested ones too.
    void before(const Event& e);
    void after(const Event& e, bool delivered, bool inBox = false);
    // When no event is under way: the board as the players see it between two events.
    void betweenEvents();
    // At each wait of a turn and each box, before its events come in.
    void pause(Pause p);
    // The Yes/No box and its answer, the box with OK only.
    void question(const std::string& title, const std::string& text, bool yes);
    void message(const std::string& text);
    // Every number drawn by the rules, in order.
    void draw(double r);

    const std::vector<std::string>& violations() const { return violations_; }
    const Counts& counts() const { return counts_; }
    void fail(const std::string& what);  // also for the driver's own findings

  private:
    struct Entry {
        int amount;
        int player;
    };
    struct Frame {  // an event being delivered
        Event event;
        bool effective = false;  // it reaches an element that takes it
        std::string receiver;    // the element under the point
        // a banknote that pays: what it should do
        bool pays = false;
        bool settles = false;
        std::string kind;
        int due = 0;
        int owner = 0;
        int payer = 0;
        int square = -1;
        std::vector<Entry> expected;
        // a turn
        bool bonus = false, premium = false, tax = false, chestPaid = false, chancePaid = false;
        int nestedHelp = 0;  // help shown (1) or hidden (2) by a click in the middle of it
        int cashBefore[5] = {};
        // what the event saw happen
        std::vector<Entry> entries;
        std::vector<std::string> questions;  // the questions asked, in order
        std::vector<bool> answers;
        size_t queuedBefore = 0, immediateBefore = 0, startedBefore = 0;
        int exitsBefore = 0;
        std::string stateBefore;
        std::vector<std::string> queueBefore;
    };

    void ledger(int amount, Entier player);
    void applyPending();
    void always();
    void checkMat();
    void checkSounds();
    void checkTurnEntry(Frame& f, int amount, int player);
    const Card* shown(const Element& label, int k, const Card* deck, const char* name);
    void afterClick(Frame& f);
    void afterTurn(Frame& f);
    void afterNote(Frame& f);
    void afterDeal(Frame& f);
    void afterSound(Frame& f);
    std::string state() const;
    std::string where() const;

    Driver& d_;
    Game& G;
    Form1& F;
    std::vector<Frame> frames_;
    std::vector<std::string> violations_;
    std::vector<std::string> messages_;
    Counts counts_;
    // The cash every player should have, moved only by the ledger.
    int cash_[5] = {1000, 1000, 1000, 1000, 1000};
    bool pending_ = false;
    Entry pendingEntry_{0, 0};
    int pendingBefore_ = 0;
    // The mat as the rules should have left it.
    int slot_ = 8, sum_ = 0;
    std::string slots_[9];
    bool laid_ = false;
    // The setup is over once a turn has been played; the deal disables the player count.
    bool played_ = false, dealt_ = false;
    bool lastChestAnswer_ = false;
    int chestCard_ = -1, chanceCard_ = -1;  // the card last drawn from each deck
    size_t soundsChecked_ = 0, immediateChecked_ = 0;
};

}  // namespace velistra::monkey
