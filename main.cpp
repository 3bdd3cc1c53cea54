// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Velistra: the board window, and the event loop until the players quit.
#include <QApplication>
#include <malloc.h>

#include "board/board_window.h"
#include "board/fonts.h"
#include "common/display_guard.h"
#include "common/translations.h"

int main(int argc, char* argv[]) {
    // One heap for every thread, as a game this small needs: what the threads that draw
    // ahead free, and Qt's own threads, is used again by the others instead of staying in
    // heaps of their own.
    mallopt(M_ARENA_MAX, 1);
    velistra::common::DisplayGuard affichage("velistra", argc, argv);
    QApplication app(argc, argv);
    affichage.opened();
    // The desktop entry: its name and icon for the windows (Wayland's application id).
    QGuiApplication::setDesktopFileName(QStringLiteral("velistra"));
    // No application display name: Qt would add it to the quit question's title.
    velistra::common::loadQtTranslations(QLocale::system());
    velistra::board::useOwnFontConfigurationWhereItDraws();
    velistra::board::useBundledFonts();
    velistra::board::BoardWindow window;
    window.show();
    return app.exec();
}
