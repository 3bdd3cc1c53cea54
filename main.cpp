// Velistra: the board window, and the event loop until the players quit.
#include <QApplication>

#include "board_window.h"
#include "fonts.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Velistra multimédia"));
    velistra::board::useBundledFonts();
    velistra::board::BoardWindow window;
    window.show();
    return app.exec();
}
