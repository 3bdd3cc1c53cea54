// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's side of the web window: starts the web program from the link, passes it
// the starting address that the game keeps, and keeps it from taking input while the
// game asks a Yes/No question. The web program is never linked into the game.
#include <QList>
#include <QObject>
#include <QProcess>
#include <QSet>
#include <QString>
#include <functional>

#include "common/protocol.h"

namespace velistra::board {

class WebLink : public QObject {
  public:
    // By default the web program beside the game's own executable.
    explicit WebLink(QObject* parent = nullptr);
    ~WebLink() override;  // ends the web program

    void setProgram(const QString& path) { program_ = path; }
    // The board's X11 window, for the web window to stand over it; 0 for none.
    void setParentWindow(quintptr id) { parent_ = id; }

    // The click on the link: opens the web window, or brings it to the front.
    void open();
    // A Yes/No box of the game opens (true) or closes (false).
    void setQuestionOpen(bool open);
    // A Yes to the quit question: the web program ends at once.
    void endNow();
    // The board's factor changed (echelle.h): the window on view follows it at once.
    void rescaled();

    // The address the window opens at, as "Voir" set it last; empty at start.
    const QString& startingAddress() const { return StartingAddress; }
    // The program of the window on view, if any.
    QProcess* process() const { return process_; }

    // Told, in French, why the window of a click cannot open: the program could not be
    // started, or ended before it was ready. Once per click, after the signal's handler.
    std::function<void(const QString& why)> failed;

  private:
    void start();
    void send(const QByteArray& line);
    static QByteArray scaleLine();
    void received(QProcess* from, const protocol::Message& m);
    void forget(QProcess* p);  // its window is gone; the program ends by itself
    void ended(QProcess* p);
    void fail(const QString& why, const QString& detail);

    QString program_;
    QString StartingAddress;
    QProcess* process_ = nullptr;
    QList<QProcess*> all_;  // every program not yet ended, the closing ones included
    QSet<QProcess*> ready_;  // those that said they started
    bool ending_ = false;    // the game kills them itself
    protocol::LineReader lines_;
    bool questionOpen_ = false;
    quintptr parent_ = 0;
};

}  // namespace velistra::board
