// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The few lines the game and the web program exchange over the web program's standard
// input and output: UTF-8, one message a line, a verb and an optional argument. A line
// whose verb is unknown is ignored by the side that reads it.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace velistra::protocol {

// From the game to the web program.
inline constexpr char Open[] = "ouvrir";       // open the window on this address (or raise it)
inline constexpr char Block[] = "bloquer";     // a Yes/No box of the game is open
inline constexpr char Unblock[] = "debloquer";  // it is closed
inline constexpr char Parent[] = "parent";     // the board's X11 window id, in decimal
inline constexpr char Scale[] = "echelle";     // the board's factor ("1.8"), then each change
// From the web program to the game.
inline constexpr char StartingAddress[] = "depart";  // "Voir" set the starting address
inline constexpr char Closed[] = "fermee";  // the player closed the window
inline constexpr char Ready[] = "prete";    // started: an end after this is not a failed start

struct Message {
    QString verb;
    QString argument;
    bool operator==(const Message&) const = default;
};

// One line, '\n' included. The argument may hold any text: its line breaks and
// backslashes are escaped, so that it can never end the line or start another.
QByteArray write(const QString& verb, const QString& argument = {});

// The message of one line (without its '\n'); nothing for an empty line.
std::optional<Message> read(const QByteArray& line);

// Cuts a stream of bytes into lines. A line longer than `maximum` bytes is dropped whole:
// the other side never writes one, and the buffer must not grow without end.
class LineReader {
  public:
    explicit LineReader(qsizetype maximum = 64 * 1024) : maximum_(maximum) {}
    void add(const QByteArray& bytes, const std::function<void(const Message&)>& receive);

  private:
    qsizetype maximum_;
    QByteArray buffer_;
    bool overlong_ = false;  // dropping the rest of an overlong line
};

}  // namespace velistra::protocol
