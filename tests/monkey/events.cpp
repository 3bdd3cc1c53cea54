// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/monkey/events.h"

#include <sstream>

namespace velistra::monkey {

// Builds events and converts them to and from one line of text. For a click on a name without
// spaces, with button L, R or M, parse gives back what text wrote. parse builds its result with
// the same factories as the callers and returns nullopt for a line that it cannot use whole.
Event Event::game(unsigned long long seed) {
    Event e;
    e.kind = Kind::Game;
    e.seed = seed;
    return e;
}

Event Event::click(std::string name, int index, char button, QPoint point) {
    Event e;
    e.kind = Kind::Click;
    e.name = std::move(name);
    e.index = index;
    e.button = button;
    e.point = point;
    return e;
}

Event Event::tick() {
    Event e;
    e.kind = Kind::Tick;
    return e;
}

Event Event::done() {
    Event e;
    e.kind = Kind::Done;
    return e;
}

Event Event::answer(bool yes) {
    Event e;
    e.kind = Kind::Answer;
    e.yes = yes;
    return e;
}

std::string Event::text() const {
    std::ostringstream out;
    // Pause 3 gives "@3 tick"; pause 0 gives plain "tick".
    if (pause > 0) out << '@' << pause << ' ';
    switch (kind) {
        case Kind::Game:
            out << "game " << seed;
            break;
        case Kind::Click:
            // The fields are read back with >>, which splits at spaces, so the name must be one
            // non-empty word.
            out << "click " << name << ' ' << index << ' ' << button << ' ' << point.x() << ' '
                << point.y();
            break;
        case Kind::Tick:
            out << "tick";
            break;
        case Kind::Done:
            out << "done";
            break;
        case Kind::Answer:
            out << "answer " << (yes ? "yes" : "no");
            break;
    }
    return out.str();
}

std::optional<Event> Event::parse(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    if (!(in >> word)) return std::nullopt;
    int pause = 0;
    if (word.size() > 1 && word[0] == '@') {
        try {
            pause = std::stoi(word.substr(1));
        } catch (const std::exception&) {
            return std::nullopt;
        }
        // "@0" is refused, since an outermost event is written without a prefix.
        if (pause < 1 || !(in >> word)) return std::nullopt;
    }
    Event e;
    if (word == "game") {
        if (!(in >> e.seed)) return std::nullopt;
        e.kind = Kind::Game;
    } else if (word == "click") {
        int x = 0, y = 0;
        // Read as a whole word, so that "LR" is refused and not taken for L.
        std::string button;
        if (!(in >> e.name >> e.index >> button >> x >> y)) return std::nullopt;
        if (button != "L" && button != "R" && button != "M") return std::nullopt;
        e = click(e.name, e.index, button[0], QPoint(x, y));
    } else if (word == "tick") {
        e = tick();
    } else if (word == "done") {
        e = done();
    } else if (word == "answer") {
        std::string a;
        if (!(in >> a) || (a != "yes" && a != "no")) return std::nullopt;
        e = answer(a == "yes");
    } else {
        return std::nullopt;
    }
    if (in >> word) return std::nullopt;  // trailing words
    // Set last, because the factories return an event with pause 0 and assigning it to e replaces
    // the whole event.
    e.pause = pause;
    return e;
}

}  // namespace velistra::monkey
