// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Before the first throw: the number of players and the quick deal.
#include <algorithm>

#include "tests/fakes.h"

using namespace velistra;
using namespace velistra::test;

namespace {

constexpr int Hors_Vente[12] = {0, 2, 4, 7, 10, 17, 20, 22, 30, 33, 36, 38};
bool A_Vendre(int s) {
    return std::find(std::begin(Hors_Vente), std::end(Hors_Vente), s) == std::end(Hors_Vente);
}

// A game of n players, chosen with the add-a-player button.
void Joueurs(TestGame& g, int n) {
    while (g.J.Nb_Joueurs != n) g.J.Ajouter_1_joueur_Click();
}

// The owners of the 28 squares for sale, in board order: player 1 takes the first
// parts[0], player 2 the next parts[1]...
QList<int> Donne(const QList<int>& parts) {
    QList<int> proprios;
    for (int p = 1; p <= parts.size(); ++p) proprios += QList<int>(parts[p - 1], p);
    return proprios;
}

// Scripts one deal of squares 1 to 39 among n players: the squares for sale go to the
// owners given, the others to player n (the deal must take them back).
void Scripter(TestGame& g, int n, const QList<int>& proprios) {
    int j = 0;
    for (int s = 1; s <= 39; ++s) g.P.Joueur(A_Vendre(s) ? proprios[j++] : n, n);
}

}  // namespace

class TestSetup : public QObject {
    Q_OBJECT
  private slots:
    // The button cycles 2, 3, 4, 2 players; the frames show the rows of the players in the
    // game, and the first throw will go to player 1. Nothing else changes.
    void playerCountCycles_data() {
        QTest::addColumn<int>("clics");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("positions");
        QTest::addColumn<QString>("legende");
        QTest::addColumn<int>("comptes");
        QTest::newRow("at start") << 0 << 2 << 915 << "Position des joueurs" << 1100;
        QTest::newRow("one click") << 1 << 3 << 1170 << "3 joueurs" << 1520;
        QTest::newRow("two clicks") << 2 << 4 << 1515 << "4 joueurs" << 1950;
        QTest::newRow("three clicks") << 3 << 2 << 915 << "2 joueurs" << 1100;
        QTest::newRow("four clicks") << 4 << 3 << 1170 << "3 joueurs" << 1520;
    }
    void playerCountCycles() {
        QFETCH(int, clics);
        QFETCH(int, n);
        QFETCH(int, positions);
        QFETCH(QString, legende);
        QFETCH(int, comptes);
        TestGame g;
        g.F.Label4[3].Caption = "700 Euro P0";
        for (int i = 0; i < clics; ++i) g.J.Ajouter_1_joueur_Click();
        QCOMPARE(g.J.Nb_Joueurs, n);
        QCOMPARE(g.J.Joueur_Courant, n);
        QCOMPARE(g.F.Frame_Position_Joueurs.Height, positions);
        QCOMPARE(Q(g.F.Frame_Position_Joueurs.Caption), legende);
        QCOMPARE(g.F.Frame3.Height, comptes);
        QCOMPARE(g.F.Label1[2].Visible, n >= 3);
        QCOMPARE(g.F.Label4[3].Visible, n >= 3);
        QCOMPARE(g.F.Label1[3].Visible, n == 4);
        QCOMPARE(g.F.Label4[4].Visible, n == 4);
        QCOMPARE(Q(g.F.Label4[3].Caption), "700 Euro P0");
        QCOMPARE(Q(g.F.Label1[2].Caption), " Joueur 3 Case Départ");
        QCOMPARE(g.F.Label1[0].BorderStyle, 1);
        QVERIFY(g.F.Ajouter_1_joueur.Enabled);

        g.Clic(1, 2);
        QCOMPARE(g.J.Joueur_Courant, 1);
    }

    // Four players take turns: players 3 and 4 walk in their colours and have their labels
    // written; player 4 bankrupt on a double hands the dice to player 1, then is skipped.
    void fourPlayersTakeTurns() {
        TestGame g;
        Joueurs(g, 4);
        g.Clic(1, 2);  // player 1 to 3
        g.Clic(1, 4);  // player 2 to 5
        g.Clic(2, 4);  // player 3 to 6
        QCOMPARE(g.F.Shape1[6].FillColor, Vert_Vif);
        QCOMPARE(Q(g.F.Label1[2].Caption), " Rue de VAUGIRARD");
        QCOMPARE(Q(g.F.Label4[3].Caption), "1000 Euro P0");
        QCOMPARE(Q(g.F.Frame_Dés.Caption), "Joueur 4");
        QCOMPARE(g.F.Label1[3].BorderStyle, 1);

        g.J.Cpt_Joueur[4] = 100;
        g.Clic(2, 2);  // player 4 doubles onto the income tax
        QCOMPARE(g.J.Cpt_Joueur[4], -999);
        QCOMPARE(g.F.Shape1[20].FillColor, Rouge);
        QCOMPARE(Q(g.F.Label1[3].Caption), " PARC GRATUIT");
        QCOMPARE(Q(g.F.Frame_Dés.Caption), "Joueur 1");
        QCOMPARE(g.F.Label1[0].BorderStyle, 1);
        QCOMPARE(g.F.Label1[3].BorderStyle, 0);

        g.Clic(1, 2);  // player 1 to 6
        QCOMPARE(g.J.Joueur_Courant, 1);
        QCOMPARE(g.J.Pos_Joueur[1], 6);
        QCOMPARE(g.P.bips, 0);
        g.Clic(1, 2);  // player 2 to 8
        g.Clic(1, 2);  // player 3 to 9
        g.Clic();      // player 4, skipped
        QCOMPARE(g.P.bips, 1);
        QCOMPARE(Q(g.F.Frame_Dés.Caption), "Joueur 1");
        QVERIFY(g.P.tirages.empty());
    }

    // A deal is dealt again until balanced: equal shares, or within one with three players.
    void dealAcceptance_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<QList<QList<int>>>("donnes");
        QTest::newRow("2: 15/13, then 14/14") << 2 << QList<QList<int>>{{15, 13}, {14, 14}};
        QTest::newRow("3: 10/10/8, then 9/10/9") << 3 << QList<QList<int>>{{10, 10, 8}, {9, 10, 9}};
        QTest::newRow("3: 11/9/8 and 8/10/10, then 10/9/9")
            << 3 << QList<QList<int>>{{11, 9, 8}, {8, 10, 10}, {10, 9, 9}};
        QTest::newRow("4: 8/7/7/6, then 7 each")
            << 4 << QList<QList<int>>{{8, 7, 7, 6}, {7, 7, 7, 7}};
    }
    void dealAcceptance() {
        QFETCH(int, n);
        QFETCH(QList<QList<int>>, donnes);
        TestGame g;
        Joueurs(g, n);
        for (const QList<int>& parts : donnes) Scripter(g, n, Donne(parts));
        g.J.Cde_Aléatoires_Click();
        QVERIFY(g.P.tirages.empty());
        QVERIFY(g.P.attentes.empty());  // nothing lets the window show a deal before the last

        const QList<int> parts = donnes.last();
        const QList<int> proprios = Donne(parts);
        int j = 0;
        for (int s = 0; s <= 39; ++s) {
            const int attendu = A_Vendre(s) ? proprios[j++] : 0;
            QCOMPARE(g.J.Proprio_Case[s], attendu);
            QCOMPARE(g.F.Label10[s].Visible, attendu != 0);
            // A marker taken back keeps the number dealt, hidden; square 0's is never dealt.
            const int legende = s == 0 ? 0 : (attendu != 0 ? attendu : n);
            QCOMPARE(Q(g.F.Label10[s].Caption), QString::number(legende));
        }
        for (int p = 1; p <= n; ++p) {
            QCOMPARE(g.J.Nb_Terrains[p], parts[p - 1]);
            QCOMPARE(Q(g.F.Label4[p].Caption), QString("1000 Euro P%1").arg(parts[p - 1]));
        }
        QVERIFY(!g.F.Ajouter_1_joueur.Enabled);
    }

    // Dealing again replaces every owner of the earlier deal and keeps every cash; the
    // number of players can no longer change.
    void dealAgainKeepsCash() {
        TestGame g;
        Joueurs(g, 4);
        const Entier cash[5] = {0, 1000, 750, 1234, 5};
        for (int p = 1; p <= 4; ++p) g.J.Cpt_Joueur[p] = cash[p];
        Scripter(g, 4, Donne({7, 7, 7, 7}));
        g.J.Cde_Aléatoires_Click();
        QVERIFY(!g.F.Ajouter_1_joueur.Enabled);
        QList<int> inverse = Donne({7, 7, 7, 7});
        std::reverse(inverse.begin(), inverse.end());
        Scripter(g, 4, inverse);
        g.J.Cde_Aléatoires_Click();
        QVERIFY(g.P.tirages.empty());
        QCOMPARE(g.J.Proprio_Case[1], 4);
        QCOMPARE(g.J.Proprio_Case[39], 1);
        QCOMPARE(Q(g.F.Label10[39].Caption), "1");
        for (int p = 1; p <= 4; ++p) {
            QCOMPARE(g.J.Cpt_Joueur[p], cash[p]);
            QCOMPARE(Q(g.F.Label4[p].Caption), QString("%1 Euro P7").arg(cash[p]));
        }
        QVERIFY(!g.F.Ajouter_1_joueur.Enabled);
        QCOMPARE(g.J.Nb_Joueurs, 4);
    }

    // With the real generator, the mean number of deals a click takes is within 10 % of
    // its expected value: 1 / P(balanced deal).
    void dealsPerClickOnAverage_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("clics");
        QTest::addColumn<double>("attendu");
        QTest::newRow("2 players") << 2 << 2000 << 6.69;
        QTest::newRow("3 players") << 3 << 2000 << 11.95;
        QTest::newRow("4 players") << 4 << 1000 << 152.5;
    }
    void dealsPerClickOnAverage() {
        QFETCH(int, n);
        QFETCH(int, clics);
        QFETCH(double, attendu);
        TestGame g;
        Joueurs(g, n);
        g.P.generateur.emplace(20240607u + n);
        for (int i = 0; i < clics; ++i) {
            g.J.Cde_Aléatoires_Click();
            int min = 28, max = 0, total = 0;
            for (int p = 1; p <= n; ++p) {
                min = std::min<int>(min, g.J.Nb_Terrains[p]);
                max = std::max<int>(max, g.J.Nb_Terrains[p]);
                total += g.J.Nb_Terrains[p];
            }
            QCOMPARE(total, 28);
            QVERIFY(max - min <= (n == 3 ? 1 : 0));
        }
        QCOMPARE(g.P.nb_tirages % 39, 0);
        const double moyenne = double(g.P.nb_tirages) / 39 / clics;
        QVERIFY2(std::abs(moyenne - attendu) <= 0.1 * attendu,
                 qPrintable(QString("mean %1, expected %2").arg(moyenne).arg(attendu)));
    }
};

QTEST_GUILESS_MAIN(TestSetup)
#include "tst_rules_setup.moc"
