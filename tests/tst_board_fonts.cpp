// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The look does not depend on the fonts a machine has installed, nor on its font settings:
// the first screen, and the board picture that the build draws, are drawn by programs of
// their own with the machine's font configuration and with others (one that knows no font
// at all, one that turns the antialiasing off), and come out the same, pixel for pixel.
#include <QApplication>
#include <QFontDatabase>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

#include "board/board_window.h"
#include "board/fonts.h"
#include "board/qt_platform.h"
#include "common/translations.h"
#include "tests/fakes.h"

namespace {

constexpr const char* Premier_Ecran = "--first-screen";
constexpr const char* Polices = "--fonts";

// What the game does before its window: Qt's translations in the system's language, then
// the font configuration that draws them.
bool commeLeJeu() {
    velistra::common::loadQtTranslations(QLocale::system());
    const bool propre = velistra::board::useOwnFontConfigurationWhereItDraws();
    velistra::board::useBundledFonts();
    return propre;
}

// The child's work: draws the first screen into the file given and prints the font
// families it could use, one a line.
int drawFirstScreen(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Velistra multimédia"));
    commeLeJeu();
    velistra::test::FakeSounds sons;
    velistra::board::BoardWindow window(&sons);
    if (!window.grab().toImage().save(QString::fromLocal8Bit(argv[2]))) return 1;
    QTextStream(stdout) << QFontDatabase::families().join(u'\n') << '\n';
    return 0;
}

// The child's other work: prints which configuration it took ("own" or "machine"), the
// Yes of the boxes, then the font families it could use, one a line.
int printFonts(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const bool propre = commeLeJeu();
    QTextStream(stdout) << (propre ? "own" : "machine") << '\n'
                        << QCoreApplication::translate("QPlatformTheme", "&Yes") << '\n'
                        << QFontDatabase::families().join(u'\n') << '\n';
    return 0;
}

}  // namespace

class TestBoardFonts : public QObject {
    Q_OBJECT

    QTemporaryDir dossier;

    // Runs `programme` under the font configuration given (the machine's when empty: the
    // body of a fontconfig file, where %1 stands for a cache folder); returns what it
    // printed, or nothing when it failed.
    std::optional<QString> lancer(const QString& programme, const QStringList& arguments,
                                  const QString& configuration, const QString& langue = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (!langue.isEmpty()) {
            env.insert(QStringLiteral("LC_ALL"), langue);
            env.remove(QStringLiteral("LANGUAGE"));
        }
        if (!configuration.isEmpty()) {
            const QString conf = dossier.filePath(QStringLiteral("fonts.conf"));
            QFile f(conf);
            if (!f.open(QIODevice::WriteOnly)) return std::nullopt;
            f.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>%1</fontconfig>\n")
                        .arg(configuration.arg(dossier.filePath(QStringLiteral("cache"))))
                        .toUtf8());
            env.insert(QStringLiteral("FONTCONFIG_FILE"), conf);
        }
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(programme, arguments);
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit ||
            p.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // The first screen as drawn by a program of its own, and the families it could use.
    QImage premierEcran(const QString& configuration, QStringList& familles) {
        const QString image = dossier.filePath(QStringLiteral("premier-ecran.png"));
        QFile::remove(image);
        // In French, whose letters the bundled faces draw, whatever this machine speaks.
        const auto sortie =
            lancer(QCoreApplication::applicationFilePath(),
                   {QString::fromLatin1(Premier_Ecran), image}, configuration, "fr_FR.UTF-8");
        if (!sortie) return {};
        familles = sortie->split(u'\n', Qt::SkipEmptyParts);
        return QImage(image);
    }

    // No font directory: fontconfig finds nothing but what the program brings.
    static QString aucunePolice() { return QStringLiteral("<cachedir>%1</cachedir>"); }

  private slots:
    void initTestCase() { QVERIFY(dossier.isValid()); }

    // The build step draws the board's texts with the bundled faces alone.
    void boardDrawnAtBuildTimeIsTheSameWithoutAnyFont_data() {
        QTest::addColumn<QString>("ratio");
        QTest::newRow("ratio 1") << "1";
        QTest::newRow("ratio 2") << "2";
    }
    void boardDrawnAtBuildTimeIsTheSameWithoutAnyFont() {
        QFETCH(QString, ratio);
        QByteArray dessins[2];
        for (bool sansPolice : {false, true}) {
            const QString sortie = dossier.filePath(sansPolice ? "sans" : "avec");
            QVERIFY(QDir().mkpath(sortie));
            QVERIFY(lancer(QStringLiteral(VELISTRA_RASTERISE),
                           {sortie, ratio, QStringLiteral(VELISTRA_PICTURES "/plateau.svg")},
                           sansPolice ? aucunePolice() : QString()));
            QFile f(QStringLiteral("%1/plateau@%2x.argb").arg(sortie, ratio));
            QVERIFY(f.open(QIODevice::ReadOnly));
            dessins[sansPolice] = f.readAll();
        }
        QVERIFY(dessins[0].size() > 8);
        QVERIFY(dessins[0] == dessins[1]);
    }

    // The machine's settings reach the board no more than its fonts do.
    void firstScreenIsTheSameWhateverTheMachinesFonts_data() {
        QTest::addColumn<QString>("configuration");
        QTest::newRow("no font installed") << aucunePolice();
        QTest::newRow("antialiasing off, autohinter on")
            << QStringLiteral(
                   "<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>"
                   "<match target=\"font\">"
                   "<edit name=\"antialias\" mode=\"assign\"><bool>false</bool></edit>"
                   "<edit name=\"autohint\" mode=\"assign\"><bool>true</bool></edit>"
                   "</match>");
    }
    void firstScreenIsTheSameWhateverTheMachinesFonts() {
        QFETCH(QString, configuration);
        QStringList ici, ailleurs;
        const QImage avec = premierEcran(QString(), ici);
        const QImage autre = premierEcran(configuration, ailleurs);
        QVERIFY(!avec.isNull() && !autre.isNull());
        // Both programs had nothing but the bundled faces to draw with, the machine's own too.
        // Qt names three generic families whatever there is; they hold no face of their own.
        for (QStringList* familles : {&ici, &ailleurs}) {
            for (const char* generique : {"Serif", "Sans Serif", "Monospace"})
                familles->removeAll(QString::fromLatin1(generique));
            QCOMPARE(*familles, QStringList{"Liberation Sans"});
        }
        QCOMPARE(autre.size(), avec.size());
        int ecarts = 0;
        QPoint premier;
        for (int y = 0; y < avec.height(); ++y)
            for (int x = 0; x < avec.width(); ++x)
                if (avec.pixel(x, y) != autre.pixel(x, y) && !ecarts++) premier = {x, y};
        QVERIFY2(ecarts == 0, qPrintable(QStringLiteral("%1 pixels differ, the first at %2,%3")
                                             .arg(ecarts)
                                             .arg(premier.x())
                                             .arg(premier.y())));
    }

    // The boxes' buttons are Qt's, in the system's language: where the bundled faces cannot
    // draw it, the machine's fonts stay known to the game.
    void ownConfigurationWhereTheBundledFacesDraw_data() {
        QTest::addColumn<QString>("langue");
        QTest::addColumn<QString>("oui");
        QTest::addColumn<bool>("propre");
        QTest::newRow("no language") << "C" << "&Yes" << true;
        QTest::newRow("French") << "fr_FR.UTF-8" << "&Oui" << true;
        QTest::newRow("Russian") << "ru_RU.UTF-8" << "&Да" << true;
        QTest::newRow("Hebrew") << "he_IL.UTF-8" << "&כן" << true;
        QTest::newRow("Japanese") << "ja_JP.UTF-8" << "はい(&Y)" << false;
        QTest::newRow("Arabic") << "ar_EG.UTF-8" << "&نعم" << false;
    }
    void ownConfigurationWhereTheBundledFacesDraw() {
        QFETCH(QString, langue);
        QFETCH(QString, oui);
        QFETCH(bool, propre);
        const auto sortie = lancer(QCoreApplication::applicationFilePath(),
                                   {QString::fromLatin1(Polices)}, QString(), langue);
        QVERIFY(sortie);
        QStringList lignes = sortie->split(u'\n', Qt::SkipEmptyParts);
        QVERIFY(lignes.size() >= 3);
        QCOMPARE(lignes.takeFirst(), QString::fromLatin1(propre ? "own" : "machine"));
        QCOMPARE(lignes.takeFirst(), oui);
        QVERIFY(lignes.contains(QStringLiteral("Liberation Sans")));
        // The game's own configuration knows the bundled faces alone.
        if (propre) {
            for (const char* generique : {"Serif", "Sans Serif", "Monospace"})
                lignes.removeAll(QString::fromLatin1(generique));
            QCOMPARE(lignes, QStringList{"Liberation Sans"});
        }
    }
};

int main(int argc, char* argv[]) {
    if (argc == 3 && qstrcmp(argv[1], Premier_Ecran) == 0) return drawFirstScreen(argc, argv);
    if (argc == 2 && qstrcmp(argv[1], Polices) == 0) return printFonts(argc, argv);
    QApplication app(argc, argv);
    TestBoardFonts test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_board_fonts.moc"
