// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the monkey does, one line of text each, so that a game replays exactly from its list.
//
//   game 1234              a new game; the rules draw from a generator seeded with 1234
//   click IMAG_2_Dés 0 L 12 30
//                          press and release of a button (L, R or M) at (12, 30) in the
//                          element's own coordinates, through the window
//   tick                   Timer1 of the sound queue fires
//   done                   the media player reports the end of a sound
//   answer yes             the answer to the Yes/No box (a box with OK only has no line)
//
// An event delivered in the middle of another one (while the dice roll, the token walks, the
// turn waits after a double, or a box is up) starts with "@N ", N counting the waits and
// boxes of the outermost event from 1.
#include <QPoint>
#include <optional>
#include <string>

namespace velistra::monkey {

struct Event {
    enum class Kind { Game, Click, Tick, Done, Answer };
    Kind kind = Kind::Click;
    int pause = 0;  // 0: the outermost event; else the wait or box in which it comes
    std::string name;
    int index = -1;
    char button = 'L';
    QPoint point;
    bool yes = false;
    unsigned long long seed = 0;

    static Event game(unsigned long long seed);
    static Event click(std::string name, int index, char button, QPoint point);
    static Event tick();
    static Event done();
    static Event answer(bool yes);

    std::string text() const;
    static std::optional<Event> parse(const std::string& line);
    bool operator==(const Event&) const = default;
};

}  // namespace velistra::monkey
