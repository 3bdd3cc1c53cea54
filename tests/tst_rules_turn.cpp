// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The new game and the turn: dice, doubles, jail, the walk and the token markers.
#include "tests/fakes.h"

using namespace velistra;
using namespace velistra::test;

class TestTurn : public QObject {
    Q_OBJECT
private slots:
    // The load leaves every player at 1000 on square 0, nothing owned, nothing drawn.
    void newGameStartsFromNothing() {
        TestGame g;
        QCOMPARE(g.J.Joueur_Courant, 2);
        QCOMPARE(g.J.Nb_Joueurs, 2);
        for (int p = 0; p <= 4; ++p) {
            QCOMPARE(g.J.Cpt_Joueur[p], 1000);
            QCOMPARE(g.J.Pos_Joueur[p], 0);
        }
        for (int s = 0; s <= 39; ++s) {
            QCOMPARE(g.J.Proprio_Case[s], 0);
            QVERIFY(!g.F.Shape1[s].Visible);
            QVERIFY(!g.F.Label10[s].Visible);
            QCOMPARE(Q(g.F.Label10[s].Caption), "0");
        }
        QCOMPARE(g.J.Couleur_Joueur[0], 0u);
        QCOMPARE(g.J.Couleur_Joueur[2], Bleu);
        QCOMPARE(Q(g.J.Nom_Case[40]), "");
        QCOMPARE(g.J.Prix_Case[40], 0);
        QCOMPARE(Q(g.J.Nom_Case[17]), Q(g.J.Nom_Case[33]));
        QCOMPARE(g.J.Place_Tapis, 8);
        QCOMPARE(g.F.Frame_Dés.Caption, std::string("Joueur 1"));
    }

    // "bonjour.wav" plays at once at load, after the queue was emptied, and queues nothing.
    void loadGreetsAtOnce() {
        Form1 f;
        FakePlatform p;
        FakeSounds s;
        Game j(f, p, s);
        j.Form_Load();
        QCOMPARE(s.vidages, 1);
        QCOMPARE(s.immediats, QStringList{"bonjour.wav"});
        QVERIFY(s.file.isEmpty());
    }

    // The load seeds the generator once, before anything is drawn: every draw of the game
    // comes from that seeding.
    void loadSeedsTheGeneratorOnce() {
        TestGame g;
        QCOMPARE(g.P.graines, 1);
        QCOMPARE(g.P.tirages_a_la_graine, 0);
    }

    // The rules draw from the platform's generator alone: seeded alike, two games of three
    // players, dealt out and played for 300 clicks on the dice, go exactly alike; seeded
    // otherwise, they part.
    void seededGeneratorReplaysAGame() {
        auto partie = [](unsigned graine) {
            TestGame g;
            g.P.generateur.emplace(graine);
            g.J.Ajouter_1_joueur_Click();
            g.J.Cde_Aléatoires_Click();
            QStringList trace;
            for (int s = 0; s <= 39; ++s) trace << QString::number(g.J.Proprio_Case[s]);
            for (int i = 0; i < 300; ++i) {
                g.Clic();
                trace << QString("%1 %2 %3 %4 %5 %6 | %7 | %8")
                             .arg(g.J.Joueur_Courant)
                             .arg(g.J.Lancer)
                             .arg(g.J.Pos_Joueur[1])
                             .arg(g.J.Cpt_Joueur[1])
                             .arg(g.J.Cpt_Joueur[2])
                             .arg(g.J.Cpt_Joueur[3])
                             .arg(Q(g.F.Lab_Messages.Caption))
                             .arg(g.S.file.join(' '));
            }
            return trace;
        };
        const QStringList a = partie(11), b = partie(11), c = partie(12);
        QCOMPARE(a, b);
        QVERIFY(a != c);
    }

    // The window fills the screen; when kept smaller it sits a third down and centred.
    void windowPlacement_data() {
        QTest::addColumn<double>("maxL");
        QTest::addColumn<double>("maxH");
        QTest::addColumn<double>("gauche");
        QTest::addColumn<double>("haut");
        QTest::newRow("full screen") << 1e9 << 1e9 << 0.0 << 0.0;
        QTest::newRow("kept smaller") << 800.0 << 500.0 << 240.0 << 100.0;
    }
    void windowPlacement() {
        QFETCH(double, maxL);
        QFETCH(double, maxH);
        Form1 f;
        FakePlatform p;
        FakeSounds s;
        p.maximum = {maxL, maxH};
        QFETCH(double, gauche);
        QFETCH(double, haut);
        Game(f, p, s).Form_Load();
        QCOMPARE(p.gauche, gauche);
        QCOMPARE(p.haut, haut);
    }

    // The first click of a 2-player game gives the dice to player 1; no double passes them on.
    void firstClickPlaysPlayerOne() {
        TestGame g;
        g.Clic(1, 2);
        QCOMPARE(g.J.Joueur_Courant, 1);
        QCOMPARE(g.J.Pos_Joueur[1], 3);
        QCOMPARE(g.J.Nb_Doubles, 0);
        QCOMPARE(Q(g.F.Frame_Dés.Caption), "Joueur 2");
        QCOMPARE(g.F.Label1[0].BorderStyle, 0);
        QCOMPARE(g.F.Label1[1].BorderStyle, 1);
        QCOMPARE(Q(g.F.Label1[0].Caption), " Rue LECOURBE");
        QCOMPARE(Q(g.F.Label4[1].Caption), "1000 Euro P0");
        QCOMPARE(Q(g.F.Label5.Caption), "10:00:00   10:00:00");
        QVERIFY(g.F.IMAG_2_Dés[0].Enabled && g.F.IMAG_2_Dés[7].Enabled);
        QCOMPARE(Q(g.F.IMAG_2_Dés[0].Picture), Q(g.F.IMAG_2_Dés[1].Picture));
        QCOMPARE(Q(g.F.IMAG_2_Dés[7].Picture), Q(g.F.IMAG_2_Dés[2].Picture));
        QCOMPARE(g.S.immediats.first(), "lancer.wav");
        QCOMPARE(g.S.immediats.count("pion.wav"), 3);
        g.Clic(2, 3);
        QCOMPARE(g.J.Joueur_Courant, 2);
        QCOMPARE(g.J.Pos_Joueur[2], 5);
    }

    // The dice stay disabled and the help hidden for the whole turn.
    void diceDisabledDuringTurn() {
        TestGame g;
        bool actifs = true;
        g.P.seuil = std::chrono::microseconds(0);
        g.P.pendant_attente = [&] { actifs = g.F.IMAG_2_Dés[0].Enabled || g.F.IMAG_2_Dés[7].Enabled; };
        g.Clic(1, 2);
        QVERIFY(!actifs);
        QCOMPARE(g.F.Frame_Dés.Height, 3075);
        QVERIFY(!g.F.Cde_Aléatoires.Visible);
        QVERIFY(!g.F.Ajouter_1_joueur.Enabled);
    }

    // A double replays: same player, same caption; "double.wav" only after the long wait.
    void doubleReplays() {
        TestGame g;
        bool double_avant_attente = true;
        g.P.seuil = std::chrono::seconds(1);
        g.P.pendant_attente = [&] { double_avant_attente = g.S.file.contains("double.wav"); };
        g.Clic(3, 3);
        QVERIFY(!double_avant_attente);
        QCOMPARE(g.S.file.last(), "double.wav");
        QCOMPARE(g.J.Nb_Doubles, 1);
        QCOMPARE(Q(g.F.Lab_Messages.Caption), "Double ! Rejoue");
        QCOMPARE(Q(g.F.Frame_Dés.Caption), "Joueur 1");
        QCOMPARE(g.F.Label1[0].BorderStyle, 1);
        g.Clic(1, 2);
        QCOMPARE(g.J.Joueur_Courant, 1);
        QCOMPARE(g.J.Pos_Joueur[1], 9);
        QCOMPARE(Q(g.F.Frame_Dés.Caption), "Joueur 2");
    }

    // A third double sends the token from anywhere to jail: no step, no bonus, next player.
    void thirdDoubleJails_data() {
        QTest::addColumn<int>("depart");
        QTest::newRow("from the start square") << 0;
        QTest::newRow("from a utility") << 12;
        QTest::newRow("from square 39") << 39;
    }
    void thirdDoubleJails() {
        QFETCH(int, depart);
        TestGame g;
        g.J.Joueur_Courant = 1;
        g.J.Nb_Doubles = 2;
        g.J.Pos_Joueur[1] = static_cast<Entier>(depart);
        g.F.Shape1[depart].Visible = true;
        g.Clic(5, 5);
        QCOMPARE(g.J.Pos_Joueur[1], 10);
        QCOMPARE(g.J.Tours_Prison[1], 3);
        QCOMPARE(g.J.Lancer, 0);
        QCOMPARE(g.J.Nb_Doubles, 0);
        QCOMPARE(g.J.Cpt_Joueur[1], 1000);
        QCOMPARE(g.S.immediats.count("pion.wav"), 0);
        QCOMPARE(g.S.file, (QStringList{"fin.wav", "w30.wav"}));
        QCOMPARE(Q(g.F.Lab_Messages.Caption), "Vas directement en PRISON...");
        QVERIFY(!g.F.Shape1[30].Visible);
        QVERIFY(g.F.Shape1[10].Visible);
        QCOMPARE(g.F.Shape1[depart].Visible, depart == g.J.Pos_Joueur[2]);  // player 2 stays on 0
        QCOMPARE(Q(g.F.Frame_Dés.Caption), "Joueur 2");
        QCOMPARE(Q(g.F.Label1[0].Caption), " PRISON (simple visite)");
    }

    // Three jail turns count 3, 2, 1 without a throw; the fourth throws.
    void jailTurnsCountDown() {
        TestGame g;
        g.J.Tours_Prison[1] = 3;
        g.J.Pos_Joueur[1] = 10;
        for (int reste = 3; reste >= 1; --reste) {
            g.Clic();  // player 1, in jail: nothing is drawn
            QCOMPARE(Q(g.F.Lab_Messages.Caption),
                     QString("Joueur 1 en prison pour encore %1 tour(s)").arg(reste));
            QCOMPARE(g.J.Tours_Prison[1], reste - 1);
            QCOMPARE(g.J.Pos_Joueur[1], 10);
            QCOMPARE(Q(g.F.Frame_Dés.Caption), "Joueur 2");
            g.Clic(1, 2);  // player 2
        }
        QVERIFY(g.P.tirages.empty());
        g.Clic(1, 3);
        QCOMPARE(g.J.Pos_Joueur[1], 14);
    }

    // A walk that reaches square 0 pays 200 once; stopping on it adds the square's 200.
    void startBonus_data() {
        QTest::addColumn<int>("depart");
        QTest::addColumn<int>("d0");
        QTest::addColumn<int>("d7");
        QTest::addColumn<int>("arrivee");
        QTest::addColumn<int>("cash");
        QTest::addColumn<QStringList>("sons");
        QTest::addColumn<QString>("message");
        QTest::newRow("stops on 0 from 39") << 39 << 0 << 0 << 0 << 1400
                                            << QStringList{"w40.wav", "w00.wav"} << "Prime 200 Euro";
        QTest::newRow("stops on 0") << 35 << 2 << 3 << 0 << 1400
                                    << QStringList{"w40.wav", "w00.wav"} << "Prime 200 Euro";
        QTest::newRow("passes 0") << 36 << 3 << 4 << 3 << 1200
                                  << QStringList{"w40.wav", "w03.wav", "a_vendre.wav"}
                                  << "Tu passes sur la case départ et tu Reçois 200 Euro";
        QTest::newRow("stops short of 0") << 33 << 1 << 5 << 39 << 1000
                                          << QStringList{"w39.wav", "a_vendre.wav"} << "";
    }
    void startBonus() {
        QFETCH(int, depart);
        QFETCH(int, d0);
        QFETCH(int, d7);
        QFETCH(int, arrivee);
        QFETCH(int, cash);
        QFETCH(QStringList, sons);
        QFETCH(QString, message);
        TestGame g;
        g.J.Joueur_Courant = 2;
        g.J.Pos_Joueur[1] = static_cast<Entier>(depart);
        if (d0 == 0) {  // a walk of one: call it directly, no pair of dice makes 1
            g.J.Joueur_Courant = 1;
            g.J.Lancer = 1;
            g.J.Avancer_Pion();
            g.J.Action_Case();
        } else {
            g.Clic(d0, d7);
        }
        QCOMPARE(g.J.Pos_Joueur[1], arrivee);
        QCOMPARE(g.J.Cpt_Joueur[1], cash);
        QCOMPARE(g.S.file, sons);
        QCOMPARE(Q(g.F.Lab_Messages.Caption), message);
    }

    // A bankrupt player's turn beeps and says so, and changes no label of his.
    void bankruptTurnIsSkipped() {
        TestGame g;
        g.J.Cpt_Joueur[1] = -999;
        g.F.Label4[1].Caption = "avant";
        g.F.Label5.Caption = "heure";
        g.Clic();
        QCOMPARE(g.P.bips, 1);
        QCOMPARE(Q(g.F.Lab_Messages.Caption),
                 "Ce joueur est mort à l'adresse ci-dessus.   Clic sur le Dé");
        QCOMPARE(Q(g.F.Frame_Dés.Caption), "Joueur 2");
        QCOMPARE(Q(g.F.Label4[1].Caption), "avant");
        QCOMPARE(Q(g.F.Label1[0].Caption), " Joueur 1 Case Départ");
        QCOMPARE(Q(g.F.Label5.Caption), "heure");
        QVERIFY(g.S.immediats.isEmpty());
        QVERIFY(g.F.IMAG_2_Dés[0].Enabled);
        g.Clic(1, 2);
        QCOMPARE(g.J.Joueur_Courant, 2);
    }

    // Every click sets both utilities' rents back to 30, even when nobody throws.
    void utilityRentsReset_data() {
        QTest::addColumn<bool>("prison");
        QTest::newRow("jail turn") << true;
        QTest::newRow("skipped turn") << false;
    }
    void utilityRentsReset() {
        QFETCH(bool, prison);
        TestGame g;
        if (prison)
            g.J.Tours_Prison[1] = 3;
        else
            g.J.Cpt_Joueur[1] = -999;
        g.J.Loyer_Case[12] = 210;
        g.J.Loyer_Case[27] = 420;
        g.Clic();
        QCOMPARE(g.J.Loyer_Case[12], 30);
        QCOMPARE(g.J.Loyer_Case[27], 30);
    }

    // Two tokens on one square show the lower player's colour; the one who leaves takes his.
    void sharedSquareShowsLowerPlayer() {
        TestGame g;
        g.J.Pos_Joueur[1] = 5;
        g.J.Pos_Joueur[2] = 5;
        g.J.Afficher_Pions();
        QCOMPARE(g.F.Shape1[5].FillColor, Jaune);
        g.J.Joueur_Courant = 1;  // the click passes to player 2
        g.Clic(1, 2);
        QCOMPARE(g.J.Pos_Joueur[2], 8);
        QVERIFY(g.F.Shape1[5].Visible);
        QCOMPARE(g.F.Shape1[5].FillColor, Jaune);
        QVERIFY(g.F.Shape1[8].Visible);
        QCOMPARE(g.F.Shape1[8].FillColor, Bleu);
    }

    // A purchase offer left unanswered is withdrawn by the next click.
    void unansweredOfferWithdrawn() {
        TestGame g;
        g.Clic(1, 2);
        QVERIFY(g.F.Frame_Je_Paie.Visible);
        g.Clic(2, 4);
        QCOMPARE(g.J.Pos_Joueur[2], 6);
        QVERIFY(g.F.Frame_Je_Paie.Visible);  // player 2's own offer
        QCOMPARE(Q(g.F.Label7.Caption), " Rue de VAUGIRARD");
        QCOMPARE(g.J.Proprio_Case[3], 0);
    }
};

QTEST_GUILESS_MAIN(TestTurn)
#include "tst_rules_turn.moc"
