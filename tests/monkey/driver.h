// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plays the real board window as a person would with a mouse: a fresh window per game,
// offscreen, with the real rules, instant delays, draws from a seeded generator and the
// real sound queue over a fake player. Clicks go to the window at a point and Qt routes
// them to whatever element lies there. The driver stands in for the person at the boxes
// and is told of every wait of a turn, where it may deliver events in the middle of it.
// Quitting is observed, not carried out: the window stays and the caller decides.
#include <QPoint>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "board/board_window.h"
#include "tests/monkey/events.h"
#include "tests/monkey/sounds.h"

namespace velistra::monkey {

// Where an event comes in the middle of another: which wait of the turn, or a box.
enum class Pause { Roll, Walk, Double, Other, Box };
const char* pauseName(Pause p);

class Driver : public board::QtPlatform::Player {
  public:
    explicit Driver(unsigned long long drawSeed);
    ~Driver() override;

    board::BoardWindow& window() { return *window_; }
    Game& game() { return window_->game(); }
    Form1& model() { return window_->model(); }
    MonkeySounds& sounds() { return sounds_; }

    // Delivers the event now: a click through the window, a tick of Timer1 (only while it
    // is enabled) or the end of a sound (only while one plays). False when it could not be.
    bool deliver(const Event& e);
    bool canTick() const { return sounds_.timer.enabled; }
    bool canEnd() const { return sounds_.player.playing; }

    // A point of the dice panel's surface where no element lies, in the panel's coordinates.
    QPoint bareSurfacePoint(std::mt19937_64& rng) const;
    QWidget* widget(const std::string& name, int index) const;

    // Events being delivered (0 between events) and the pauses of the outermost one so far.
    int depth() const { return depth_; }
    int pauses() const { return pauses_; }
    int exits() const { return exits_; }  // Yes answers to the quit question

    // Called at each wait and each box, before its events are let in.
    std::function<void(Pause, int pause)> onPause;
    // Told of every number the rules draw.
    std::function<void(double)> onDraw;
    // The rules draw from `draws` instead of the seeded generator (a test's dice).
    void setDraws(std::function<double()> draws) { scripted_ = std::move(draws); }
    // Answers a Yes/No box; called after onPause for that box. No answers No.
    std::function<bool(const std::string& title, const std::string& question)> onQuestion;
    // Called for each box with OK only, before onPause for that box.
    std::function<void(const std::string& text)> onMessage;

    // QtPlatform::Player
    void waiting(std::chrono::microseconds duree) override;
    void acknowledge(const std::string& texte) override;
    bool answer(const std::string& titre, const std::string& question) override;

  private:
    void click(QWidget* target, QPoint point, Qt::MouseButton button);

    MonkeySounds sounds_;
    std::unique_ptr<board::BoardWindow> window_;
    std::mt19937_64 draws_;
    std::function<double()> scripted_;
    int depth_ = 0;
    int pauses_ = 0;
    int exits_ = 0;
};

}  // namespace velistra::monkey
