// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The game as a player starts it, but for its draws: the dice, the cards and the quick deal
// take, in order, the numbers of a file, so that a test knows where each throw leads. A
// draw past the file's end ends the program at once (status 3): the test wrote too few.
//
//   velistra-scripted DRAWS [PLAYER=CASH...]
//
// DRAWS holds one number in [0, 1) a line; "d N" is a die showing N, "c N" card N of a
// deck (0 to 14); a # starts a comment. PLAYER=CASH gives a player that much cash before
// the first throw (a game near its end).
#include <QApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>

#include "board/board_window.h"
#include "board/fonts.h"
#include "common/translations.h"

namespace {

std::deque<double> readDraws(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "velistra-scripted: cannot read %s\n", qPrintable(path));
        std::exit(2);
    }
    std::deque<double> draws;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().section(u'#', 0, 0).trimmed();
        if (line.isEmpty()) continue;
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        bool ok = false;
        double value = -1;
        if (words.size() == 2 && words[0] == u"d")
            value = (words[1].toInt(&ok) - 0.5) / 6;  // the middle of the face's sixth
        else if (words.size() == 2 && words[0] == u"c")
            value = (words[1].toInt(&ok) + 0.5) / 15;
        else if (words.size() == 1)
            value = words[0].toDouble(&ok);
        if (!ok || value < 0 || value >= 1) {
            std::fprintf(stderr, "velistra-scripted: not a draw: %s\n", qPrintable(line));
            std::exit(2);
        }
        draws.push_back(value);
    }
    return draws;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: velistra-scripted DRAWS [PLAYER=CASH...]\n");
        return 2;
    }
    QGuiApplication::setDesktopFileName(QStringLiteral("velistra"));
    velistra::common::loadQtTranslations(QLocale::system());
    velistra::board::useOwnFontConfigurationWhereItDraws();
    velistra::board::useBundledFonts();
    velistra::board::BoardWindow window;

    auto draws = std::make_shared<std::deque<double>>(readDraws(args[1]));
    window.platform().setRandomSource([draws] {
        if (draws->empty()) {
            std::fprintf(stderr, "velistra-scripted: no draw left\n");
            std::fflush(nullptr);
            std::_Exit(3);
        }
        const double d = draws->front();
        draws->pop_front();
        return d;
    });
    velistra::Game& game = window.game();
    for (const QString& a : args.mid(2)) {
        const int player = a.section(u'=', 0, 0).toInt();
        if (player < 1 || player > game.Nb_Joueurs) continue;
        game.Cpt_Joueur[player] = static_cast<velistra::Entier>(a.section(u'=', 1).toInt());
        game.F.Label4[player].Caption = game.Texte_Compte(static_cast<velistra::Entier>(player));
    }
    window.synchronize();
    window.show();
    return app.exec();
}
