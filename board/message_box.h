// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's boxes: Qt's message box at the board's factor, centred over the board.
#include <QMessageBox>

class QGridLayout;

namespace velistra::board {

// A box centred over the board (where the manager lets a window choose its place), as wide
// as its whole title needs: Qt sizes a box by its text and counts the title in a small
// font of its own, so the manager's bolder title bar cut it. Its letters, sign, buttons and
// margins are at the board's factor (common/scale.h).
class ScaledMessageBox : public QMessageBox {
  public:
    ScaledMessageBox(Icon icon, const QString& title, const QString& text,
                     StandardButtons buttons, QWidget* board);

    // The title in a bold title-bar font, with room on either side for the bar's buttons.
    static int titleWidth(const QString& title);

    // Shows the box and waits for its answer. Without a window manager nothing gives a new
    // box the keyboard: it takes it itself, and gives it back to the board once answered.
    int execActive();

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void scaleLetters();
    void keepLines(QGridLayout& grid);
};

}  // namespace velistra::board
