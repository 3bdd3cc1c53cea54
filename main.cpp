// Velistra: the board window, and the event loop until the players quit.
#include <QApplication>

#include "board_window.h"
#include "fonts.h"
#include "sans_affichage.h"

int main(int argc, char* argv[]) {
    velistra::board::readFontConfigurationAhead();
    velistra::GardeAffichage affichage("velistra", argc, argv);
    QApplication app(argc, argv);
    affichage.Ouvert();
    // The desktop entry: its name and icon for the windows (Wayland's application id).
    QGuiApplication::setDesktopFileName(QStringLiteral("velistra"));
    // No application display name: Qt would add it to the quit question's title.
    velistra::board::loadQtTranslations(QLocale::system());
    velistra::board::useBundledFonts();
    velistra::board::BoardWindow window;
    window.show();
    return app.exec();
}
