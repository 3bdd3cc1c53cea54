// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real board window and its sound queue (Timer1 included) over a recording player,
// started from an empty working directory: a turn with a purchase, then one with a rent,
// play the names of the sound table in order, each found among the game's own sounds.
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "board/board_window.h"
#include "sound/lecteur_qt.h"
#include "sound/sons_qt.h"

using namespace velistra;
using velistra::board::BoardWindow;

namespace {

// Plays each sound for 40 ms, then reports its end, unless "Close" cut it first.
struct RecordingPlayer : Lecteur {
    QStringList joues;    // in the order played
    QStringList absents;  // names not found among the game's own sounds
    std::function<void()> fini;
    QString nom;
    bool ouvert = false;
    int fermetures = 0;

    bool Appareil_Ouvert() override { return ouvert; }
    void Fermer() override {
        ouvert = false;
        ++fermetures;
    }
    void Nom_Fichier(const std::string& n) override { nom = QString::fromStdString(n); }
    void Ouvrir() override {
        ouvert = true;
        if (LecteurQt::Trouver(nom) != ":/sons/" + nom) absents << nom;
    }
    void Jouer() override {
        joues << nom;
        QTimer::singleShot(40, [this, f = fermetures] {
            if (f == fermetures) fini();
        });
    }
};

}  // namespace

class TestSoundWindow : public QObject {
    Q_OBJECT

    QTemporaryDir vide_;
    QList<double> tirages_;

  private slots:
    void initTestCase() {
        QApplication::setApplicationDisplayName("Velistra multimédia");
        QVERIFY(vide_.isValid());
        QVERIFY(QDir::setCurrent(vide_.path()));
    }

    // Player 1 throws 1 and 2 and buys square 3; player 2 throws the same and pays its
    // rent of 12: the greeting, then per turn the dice, three steps of the token and the
    // square's name, then the offer, the rent demand and the thanks of player 2.
    void turnsPlaySoundTableInOrder() {
        RecordingPlayer lecteur;
        SonsQt sons(lecteur);
        lecteur.fini = [&] { sons.MMControl1_Done(); };
        BoardWindow fenetre(&sons);
        fenetre.platform().setTimeScale(0);
        fenetre.platform().setRandomSource([this] { return tirages_.takeFirst(); });
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));

        auto clic = [&](const char* nom, int index) {
            QTest::mouseClick(fenetre.element(nom, index), Qt::LeftButton);
        };
        auto tour = [&] {
            tirages_ << 0.5 / 6 << 1.5 / 6;  // 1 on die 0, 2 on die 7
            clic("IMAG_2_Dés", 0);
        };
        const QStringList de = {"secouer.wav", "lancer.wav", "pion.wav", "pion.wav", "pion.wav"};
        QStringList attendus = {"bonjour.wav"};
        QTRY_COMPARE(lecteur.joues, attendus);

        tour();
        attendus << de << "w03.wav"
                 << "a_vendre.wav";
        QTRY_COMPARE_WITH_TIMEOUT(lecteur.joues, attendus, 5000);
        clic("Imag_Distrib_B", 5);  // 50
        clic("Imag_Distrib_B", 3);  // 10: square 3 is player 1's

        tour();
        attendus << de << "w03.wav"
                 << "loyer.wav";
        QTRY_COMPARE_WITH_TIMEOUT(lecteur.joues, attendus, 5000);
        clic("Imag_Distrib_B", 3);  // 10
        clic("Imag_Distrib_B", 1);  // 2: the rent is paid
        attendus << "merci2.wav";
        QTRY_COMPARE_WITH_TIMEOUT(lecteur.joues, attendus, 5000);

        QCOMPARE(lecteur.absents, QStringList());
        QTRY_VERIFY(sons.Timer1_Enabled());
        QCOMPARE(sons.File().Noms()[0], std::string());
    }
};

QTEST_MAIN(TestSoundWindow)
#include "tst_sound_window.moc"
