// The yardstick of the benchmark: the smallest Qt Widgets window, one label.
// With --timer it also runs a 500 ms timer, as the game runs its sound timer.
#include <QApplication>
#include <QLabel>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Fenêtre minimale"));
    label.setWindowTitle(QStringLiteral("Mesure fenêtre minimale"));

    QTimer timer;
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    if (app.arguments().contains(QStringLiteral("--timer")))
        timer.start(500);

    label.show();
    return app.exec();
}
