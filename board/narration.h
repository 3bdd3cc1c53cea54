// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the board tells a player who listens, beyond what the focused element says: the
// dice thrown and the square reached, each change of the message line, a card, an offer
// or a rent and who pays it, the mat as each note is laid, the next player. It speaks
// through a notification of its own that screen readers read out as it shows; it draws
// nothing.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <string>

#include "rules/form1.h"
#include "rules/game.h"

namespace velistra::board {

class Narrator {
  public:
    Narrator(QWidget& window, const Form1& form, const Game& game);

    // A die was clicked: the throw to come is told once the token moves.
    void turnStarts();
    // Tells what changed in the model since the last call (each synchronize).
    void tell();
    // The rules in short, as the help shows them (asked for with "Aide").
    void tellHelp();
    // The accounts of every player (after the quick deal).
    void tellAccounts();

    // The last thing told, for tests.
    QString lastTold() const;

  private:
    void say(const QString& text);
    void speak();
    QString squareText(int square) const;

    // Told in turn: a reader reads the name when it comes to the event, by then the
    // next one may be out; each keeps its words until its turn comes round again.
    std::array<QWidget*, 8> announcers_{};
    int next_ = 0;
    QStringList parts_;  // what one synchronize tells, said at once
    const Form1& form_;
    const Game& game_;
    bool throwing_ = false;
    std::array<int, 5> startPositions_{};
    std::string message_, chance_, chest_, mat_, dice_;
    bool payment_ = false;
    std::string paymentWhat_;
    int players_ = 0;
};

// Makes the narrator's notification known to assistive technology.
void installNarratorAccessibility();

}  // namespace velistra::board
