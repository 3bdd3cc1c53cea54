// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the benchmark: the smallest Qt Widgets window, one label.
// --timer: it also runs a 500 ms timer, as the game runs its sound timer.
// --full-screen: frameless and as big as the screen, as the game's window is.
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QLabel label(QStringLiteral("Fenêtre minimale"));
    label.setWindowTitle(QStringLiteral("Mesure fenêtre minimale"));

    QTimer timer;
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    if (args.contains(QStringLiteral("--timer"))) timer.start(500);

    if (args.contains(QStringLiteral("--full-screen"))) {
        label.setWindowFlags(Qt::FramelessWindowHint);
        label.setGeometry(label.screen()->geometry());
    }
    label.show();
    return app.exec();
}
