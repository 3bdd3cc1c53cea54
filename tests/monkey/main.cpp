// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The monkey as a command: plays games of the board window with random clicks until enough
// events have been played, checking the game's invariants around every event.
//
//   monkey [--seed N] [--events N] [--games N] [--max-events N] [--out FILE] [--progress]
//   monkey --seed N --game G      plays game G of that run again
//   monkey --replay FILE          plays a saved list of events again
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "tests/monkey/monkey.h"

using namespace velistra::monkey;

namespace {

int usage() {
    std::cerr << "usage: monkey [--seed N] [--events N] [--games N] [--max-events N]\n"
                 "              [--game G] [--replay FILE] [--out FILE] [--progress]\n";
    return 2;
}

// The offscreen platform cannot raise a window; the board asks at every show.
QtMessageHandler previous = nullptr;

void quiet(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (text == QLatin1String("This plugin does not support raise()")) return;
    if (previous)
        previous(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    previous = qInstallMessageHandler(quiet);
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool value = i + 1 < argc;
        try {
            if (a == "--seed" && value)
                o.seed = std::stoull(argv[++i]);
            else if (a == "--events" && value)
                o.events = std::stoll(argv[++i]);
            else if (a == "--games" && value)
                o.games = std::stoi(argv[++i]);
            else if (a == "--max-events" && value)
                o.maxEvents = std::stoll(argv[++i]);
            else if (a == "--game" && value)
                o.only = std::stoi(argv[++i]);
            else if (a == "--replay" && value)
                o.replay = argv[++i];
            else if (a == "--out" && value)
                o.out = argv[++i];
            else if (a == "--progress")
                o.progress = true;
            else
                return usage();
        } catch (const std::exception&) {
            return usage();
        }
    }
    int qargc = 1;
    QApplication app(qargc, argv);
    QApplication::setApplicationDisplayName("Velistra multimédia");

    const auto start = std::chrono::steady_clock::now();
    Monkey m(o);
    const int status = m.run();
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const Counts& c = m.total;
    std::cout << "monkey: seed " << o.seed << ": " << m.games << " games (" << m.lastPlayer
              << " to the last player, " << m.quit << " quit, " << m.length << " at their length), "
              << c.events << " events (" << c.nested << " in the middle of another, " << c.clicks
              << " clicks), " << c.turns << " turns (" << c.jailTurns << " in jail), "
              << c.bankruptcies << " bankruptcies, " << c.purchases << " purchases, " << c.rents
              << " rents, " << c.communityChest + c.chance << " cards drawn (" << c.communityChest
              << " Community Chest, " << c.chance << " Chance), " << c.deals << " deals, "
              << c.ledger << " payments, " << (status == 0 ? 0 : 1) << " game(s) with violations, "
              << s << " s\n";
    // A run that kept every invariant but never reached the game proves nothing.
    if (status == 0 && o.replay.empty() && o.only < 0) {
        const std::vector<std::string> missing = unplayed(c, o.events);
        for (const std::string& m : missing)
            std::cerr << "monkey: the game was not played: " << m << '\n';
        if (!missing.empty()) return 1;
    }
    return status;
}
