// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Square actions, offers and rents, accounts and bankruptcy, the payment mat.
#include "tests/fakes.h"

using namespace velistra;
using namespace velistra::test;

namespace {
// Player 1 has just walked to square s with a throw of `lancer`.
void Arriver(TestGame& g, int s, int lancer = 7) {
    g.J.Joueur_Courant = 1;
    g.J.Pos_Joueur[1] = static_cast<Entier>(s);
    g.J.Lancer = static_cast<Entier>(lancer);
    g.F.Lab_Messages.Caption = "";
    g.J.Action_Case();
}
QList<int> Cases_De(const TestGame& g, int p) {
    QList<int> l;
    for (int s = 0; s <= 40; ++s)
        if (g.J.Proprio_Case[s] == p) l << s;
    return l;
}
}  // namespace

class TestMoney : public QObject {
    Q_OBJECT
private slots:
    // Each square's own action: money, message, queued sounds in order, jail, then the offer.
    void squareActions_data() {
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("cash");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("sons");
        QTest::addColumn<bool>("offre");
        QTest::addColumn<int>("pos");
        QTest::newRow("0 premium") << 0 << 1200 << "Prime 200 Euro" << QStringList{"w00.wav"} << false << 0;
        QTest::newRow("1 street") << 1 << 1000 << "" << QStringList{"w01.wav", "a_vendre.wav"} << true << 1;
        QTest::newRow("4 income tax") << 4 << 800 << "IMPÔT 200 Euro" << QStringList{"fin.wav", "w04.wav"} << false << 4;
        QTest::newRow("5 station") << 5 << 1000 << "" << QStringList{"w05.wav", "a_vendre.wav"} << true << 5;
        QTest::newRow("10 visit") << 10 << 1000 << "Prison (simple visite)" << QStringList{"visite.wav"} << false << 10;
        QTest::newRow("12 utility") << 12 << 1000 << "" << QStringList{"w12.wav", "a_vendre.wav"} << true << 12;
        QTest::newRow("20 parking") << 20 << 1000 << "PARC GRATUIT" << QStringList{"parc.wav"} << false << 20;
        QTest::newRow("30 to jail") << 30 << 1000 << "Vas directement en PRISON..." << QStringList{"fin.wav", "w30.wav"} << false << 10;
        QTest::newRow("38 luxury tax") << 38 << 900 << "TAXE 100 Euro" << QStringList{"fin.wav", "w38.wav"} << false << 38;
        QTest::newRow("39 street") << 39 << 1000 << "" << QStringList{"w39.wav", "a_vendre.wav"} << true << 39;
    }
    void squareActions() {
        QFETCH(int, s);
        QFETCH(int, cash);
        QFETCH(QString, message);
        QFETCH(QStringList, sons);
        QFETCH(bool, offre);
        QFETCH(int, pos);
        TestGame g;
        Arriver(g, s);
        QCOMPARE(g.J.Cpt_Joueur[1], cash);
        QCOMPARE(Q(g.F.Lab_Messages.Caption), message);
        QCOMPARE(g.S.file, sons);
        QCOMPARE(g.F.Frame_Je_Paie.Visible, offre);
        QCOMPARE(g.J.Pos_Joueur[1], pos);
        QCOMPARE(g.J.Tours_Prison[1], s == 30 ? 3 : 0);
        QVERIFY(g.F.Shape1[pos].Visible);
        QCOMPARE(g.F.Shape1[30].Visible, pos == 30);
        QVERIFY(g.F.IMAG_2_Dés[0].Visible);
    }

    // The offer names the square and its price, and leaves the payee empty.
    void offerShowsSquareAndPrice() {
        TestGame g;
        g.F.Label9.Caption = "au joueur 2";
        Arriver(g, 1);
        QCOMPARE(Q(g.F.Frame_Je_Paie.Caption), "Achat du terrain ?");
        QCOMPARE(Q(g.F.Label7.Caption), " Bd de BELLEVUE");
        QCOMPARE(Q(g.F.Label8.Caption), "Prix : 60 Euro");
        QCOMPARE(Q(g.F.Label_Acheter_Ou_Loyer.Caption), "J'achète ?");
        QCOMPARE(Q(g.F.Label9.Caption), "");
        QCOMPARE(g.J.Loyer_Case[12], 30);
    }

    // The rent of player 2's square, doubled when he holds a neighbour of any kind.
    void rentDemand_data() {
        QTest::addColumn<QList<int>>("cases");
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("lancer");
        QTest::addColumn<int>("loyer");
        QTest::newRow("street alone") << QList<int>{6} << 6 << 7 << 10;
        QTest::newRow("station beside a street") << QList<int>{5, 6} << 5 << 7 << 80;
        QTest::newRow("street beside a station") << QList<int>{5, 6} << 6 << 7 << 20;
        QTest::newRow("1 never doubled") << QList<int>{1, 3} << 1 << 7 << 12;
        QTest::newRow("3 never doubled") << QList<int>{1, 3} << 3 << 7 << 12;
        QTest::newRow("21 never doubled") << QList<int>{21, 23} << 21 << 7 << 44;
        QTest::newRow("37 never doubled") << QList<int>{37, 39} << 37 << 7 << 70;
        QTest::newRow("39 not beside 0") << QList<int>{37, 39} << 39 << 7 << 80;
        QTest::newRow("utility, throw of 7") << QList<int>{12} << 12 << 7 << 210;
        QTest::newRow("utility beside 11") << QList<int>{11, 12} << 12 << 7 << 420;
        QTest::newRow("utility beside 13") << QList<int>{12, 13} << 12 << 7 << 420;
        QTest::newRow("water beside 28") << QList<int>{27, 28} << 27 << 7 << 420;
        QTest::newRow("water beside 26") << QList<int>{26, 27} << 27 << 3 << 180;
        QTest::newRow("doubled 48") << QList<int>{23, 24} << 24 << 7 << 96;
    }
    void rentDemand() {
        QFETCH(QList<int>, cases);
        QFETCH(int, s);
        QFETCH(int, lancer);
        QFETCH(int, loyer);
        TestGame g;
        for (int c : cases) g.J.Proprio_Case[c] = 2;
        Arriver(g, s, lancer);
        QCOMPARE(Q(g.F.Label8.Caption), QString("Loyer : %1 Euro").arg(loyer));
        QCOMPARE(Q(g.F.Frame_Je_Paie.Caption), "    STOP LOYER !   ");
        QCOMPARE(Q(g.F.Label7.Caption), Q(g.J.Nom_Case[s]));
        QCOMPARE(Q(g.F.Label_Acheter_Ou_Loyer.Caption), "Je paie");
        QCOMPARE(Q(g.F.Label9.Caption), "au joueur 2");
        QCOMPARE(Q(g.F.Lab_Messages.Caption), "Ne pars pas sans me payer le loyer");
        QCOMPARE(g.S.file.last(), "loyer.wav");
        QCOMPARE(g.J.Proprio_Loyer, 2);
        QVERIFY(g.F.Frame_Je_Paie.Visible);
        QVERIFY(!g.F.IMAG_2_Dés[0].Visible && !g.F.IMAG_2_Dés[7].Visible);
    }

    // No rent when the owner is in jail or the square is the player's own.
    void rentNotDue_data() {
        QTest::addColumn<int>("proprio");
        QTest::addColumn<int>("prison");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("bips");
        QTest::newRow("owner in jail") << 2 << 2 << "Loyer gratuit ! Le proprio est en prison" << 1;
        QTest::newRow("own square") << 1 << 0 << "Qu'on est bien chez soi !" << 0;
    }
    void rentNotDue() {
        QFETCH(int, proprio);
        QFETCH(int, prison);
        QFETCH(QString, message);
        QFETCH(int, bips);
        TestGame g;
        g.J.Proprio_Case[8] = static_cast<Entier>(proprio);
        g.J.Tours_Prison[2] = static_cast<Entier>(prison);
        Arriver(g, 8);
        QCOMPARE(Q(g.F.Lab_Messages.Caption), message);
        QCOMPARE(g.P.bips, bips);
        QVERIFY(!g.F.Frame_Je_Paie.Visible);
        QVERIFY(g.F.IMAG_2_Dés[0].Visible);
        QVERIFY(!g.S.file.contains("loyer.wav"));
        QCOMPARE(g.J.Proprio_Loyer, proprio);
        QVERIFY(!g.J.Loyer_Double);
    }

    // A tax that bankrupts: the box comes before the tax message, the token goes to
    // the free parking, his squares go back to the bank, nothing is offered.
    void taxBankrupts() {
        TestGame g;
        g.J.Cpt_Joueur[1] = 150;
        g.Donner(1, {1, 3});
        g.Donner(2, {6});
        g.J.Compter_Terrains();
        for (int s : {1, 3, 6}) g.F.Label10[s].Visible = true;
        Arriver(g, 4);
        QCOMPARE(int(g.P.boites.size()), 1);
        QCOMPARE(Q(g.P.boites[0].texte), "Le joueur 1 ne peut plus payer !");
        QCOMPARE(Q(g.P.boites[0].message_alors), "");
        QCOMPARE(Q(g.F.Lab_Messages.Caption), "IMPÔT 200 Euro");
        QCOMPARE(g.J.Cpt_Joueur[1], -999);
        QCOMPARE(g.J.Pos_Joueur[1], 20);
        QCOMPARE(Cases_De(g, 1), QList<int>{});
        QCOMPARE(Cases_De(g, 2), QList<int>{6});
        QVERIFY(!g.F.Label10[1].Visible && !g.F.Label10[3].Visible && g.F.Label10[6].Visible);
        QCOMPARE(g.J.Nb_Terrains[1], 2);  // recounted only by the next count
        QCOMPARE(g.F.Label1[0].ForeColor, Rouge);
        QVERIFY(!g.F.Label4[1].Visible);
        QVERIFY(!g.F.Frame_Je_Paie.Visible);
        QVERIFY(!g.F.Shape1[4].Visible);
        QVERIFY(g.F.Shape1[20].Visible);
    }

    // Notes fill the mat from slot 8; only the exact amount settles; slot 1 takes all away.
    void matSequences_data() {
        QTest::addColumn<int>("s");
        QTest::addColumn<QList<int>>("billets");
        QTest::addColumn<bool>("regle");
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("tapis");
        QTest::newRow("200 in one note") << 5 << QList<int>{200} << true << 7 << "Tapis 0";
        QTest::newRow("50 then 10") << 1 << QList<int>{50, 10} << true << 7 << "Tapis 0";
        QTest::newRow("overshoot stays") << 1 << QList<int>{100} << false << 7 << "Tapis 100 Euro";
        QTest::newRow("under the price") << 1 << QList<int>{50, 5} << false << 6 << "Tapis 55 Euro";
        QTest::newRow("eighth note empties")
            << 1 << QList<int>{100, 1, 1, 1, 1, 1, 1, 1} << false << 8 << "Tapis 0";
        QTest::newRow("eighth note settles")
            << 1 << QList<int>{20, 20, 10, 5, 2, 1, 1, 1} << true << 7 << "Tapis 0";
    }
    void matSequences() {
        QFETCH(int, s);
        QFETCH(QList<int>, billets);
        QFETCH(bool, regle);
        QFETCH(int, place);
        QFETCH(QString, tapis);
        TestGame g;
        Arriver(g, s);
        for (int v : billets) g.Billets({v});
        QCOMPARE(g.J.Proprio_Case[s], regle ? 1 : 0);
        QCOMPARE(g.F.Frame_Je_Paie.Visible, !regle);
        QCOMPARE(g.J.Place_Tapis, place);
        QCOMPARE(Q(g.F.Frame_Tapis.Caption), tapis);
        int montres = 0;
        for (int i = 1; i <= 8; ++i) montres += g.F.Image_Tapis[i].Visible;
        QCOMPARE(montres, tapis == "Tapis 0" ? 0 : billets.size());
        QCOMPARE(g.J.Somme_Tapis, tapis == "Tapis 0" ? 0 : tapis.split(' ')[1].toInt());
    }

    // The note laid takes the slot's picture, slots fill top row then bottom row.
    void notesFillSlotsInOrder() {
        TestGame g;
        Arriver(g, 39);
        g.Billets({1, 2, 5});
        QVERIFY(g.F.Image_Tapis[8].Visible && g.F.Image_Tapis[7].Visible && g.F.Image_Tapis[6].Visible);
        QVERIFY(!g.F.Image_Tapis[5].Visible);
        QCOMPARE(Q(g.F.Image_Tapis[6].Picture), Q(g.F.Imag_Distrib_B[2].Picture));
        QCOMPARE(Q(g.F.Frame_Tapis.Caption), "Tapis 8 Euro");
    }

    // A right press empties the mat, then its click lays the note in slot 8.
    void rightPressEmptiesFirst() {
        TestGame g;
        Arriver(g, 1);
        g.Billets({50, 20});
        const int cinq = TestGame::Index_Billet(5);
        g.J.Imag_Distrib_B_MouseDown(cinq, 1);  // a left press changes nothing
        QCOMPARE(g.J.Somme_Tapis, 70);
        g.J.Imag_Distrib_B_MouseDown(cinq, 2);
        g.J.Imag_Distrib_B_Click(cinq);
        QCOMPARE(Q(g.F.Frame_Tapis.Caption), "Tapis 5 Euro");
        QCOMPARE(g.J.Somme_Tapis, 5);
        QVERIFY(g.F.Image_Tapis[8].Visible);
        QVERIFY(!g.F.Image_Tapis[7].Visible);
        QCOMPARE(g.J.Place_Tapis, 7);
    }

    // Banknotes do nothing while no offer or demand is shown.
    void notesIgnoredWithoutPanel() {
        TestGame g;
        g.Billets({500});
        g.J.Imag_Distrib_B_MouseDown(0, 2);
        QCOMPARE(g.J.Somme_Tapis, 0);
        QCOMPARE(g.J.Place_Tapis, 8);
        QVERIFY(!g.F.Image_Tapis[8].Visible);
    }

    // A purchase: money to the bank, owner and marker, message, every account rewritten.
    void purchaseSettles() {
        TestGame g;
        g.F.Label4[2].Caption = "ancien";
        Arriver(g, 1);
        g.Billets({50, 10});
        QCOMPARE(g.J.Proprio_Case[1], 1);
        QCOMPARE(g.J.Cpt_Joueur[1], 940);
        QVERIFY(g.F.Label10[1].Visible);
        QCOMPARE(Q(g.F.Label10[1].Caption), "1");
        QCOMPARE(Q(g.F.Lab_Messages.Caption), " Bd de BELLEVUE Acheté par le joueur N°1");
        QCOMPARE(Q(g.F.Label4[1].Caption), "940 Euro P1");
        QCOMPARE(Q(g.F.Label4[2].Caption), "1000 Euro P0");
        QCOMPARE(Q(g.F.Label_Acheter_Ou_Loyer.Caption), "");
        QVERIFY(!g.F.Frame_Je_Paie.Visible);
        QVERIFY(!g.S.file.contains("merci1.wav"));
    }

    // A declined offer leaves its notes: the next offer, for another player, starts from them.
    void declinedOfferKeepsNotes() {
        TestGame g;
        g.Clic(1, 2);  // player 1 on square 3
        g.Billets({20, 20});
        g.Clic(1, 2);  // player 2 on square 3: the first offer is gone
        QCOMPARE(g.J.Proprio_Case[3], 0);
        QVERIFY(!g.F.Label10[3].Visible);
        QVERIFY(g.F.Frame_Je_Paie.Visible);
        QCOMPARE(Q(g.F.Frame_Tapis.Caption), "Tapis 40 Euro");
        g.Billets({20});
        QCOMPARE(g.J.Proprio_Case[3], 2);
        QCOMPARE(Q(g.F.Label10[3].Caption), "2");
        QCOMPARE(g.J.Cpt_Joueur[2], 940);
    }

    // A doubled rent of 48 settles at 96 only, and moves 96 from payer to owner.
    void doubledRentMovesDouble() {
        TestGame g;
        g.Donner(2, {23, 24});
        g.J.Compter_Terrains();
        Arriver(g, 24);
        g.Billets({20, 20, 5, 2, 1});
        QVERIFY(g.F.Frame_Je_Paie.Visible);
        QCOMPARE(g.J.Cpt_Joueur[1], 1000);
        g.J.Imag_Distrib_B_MouseDown(TestGame::Index_Billet(50), 2);
        g.Billets({50, 20, 20, 5, 1});
        QVERIFY(!g.F.Frame_Je_Paie.Visible);
        QCOMPARE(g.J.Cpt_Joueur[1], 904);
        QCOMPARE(g.J.Cpt_Joueur[2], 1096);
        QCOMPARE(Q(g.F.Label4[1].Caption), "904 Euro P0");
        QCOMPARE(Q(g.F.Label4[2].Caption), "1096 Euro P2");
        QCOMPARE(Q(g.F.Lab_Messages.Caption), "Loyer  Av. HENRI MARTIN payé par joueur 1");
        QCOMPARE(g.S.file.last(), "merci1.wav");
        QVERIFY(g.F.IMAG_2_Dés[0].Visible && g.F.IMAG_2_Dés[7].Visible);
        QCOMPARE(Q(g.F.Label9.Caption), "");
    }

    // A buyer whom the price bankrupts gets nothing: no owner, no marker, no message of a sale.
    void purchaseThatBankruptsGivesNothing() {
        TestGame g;
        g.J.Cpt_Joueur[1] = 50;
        g.Donner(1, {3});
        g.J.Pos_Joueur[2] = 1;  // player 2's token shares the square
        Arriver(g, 1);
        g.Billets({50, 10});
        QCOMPARE(int(g.P.boites.size()), 1);
        QCOMPARE(g.J.Cpt_Joueur[1], -999);
        QCOMPARE(Cases_De(g, 1), QList<int>{});
        QCOMPARE(g.J.Proprio_Case[20], 0);
        QVERIFY(!g.F.Label10[1].Visible && !g.F.Label10[20].Visible);
        QVERIFY(!Q(g.F.Lab_Messages.Caption).contains("Acheté"));
        QVERIFY(g.F.Shape1[20].Visible);
        QVERIFY(g.F.Shape1[1].Visible);
        QCOMPARE(g.F.Shape1[1].FillColor, Bleu);
        QVERIFY(!g.F.Frame_Je_Paie.Visible);
    }

    // A rent that bankrupts: the owner still gets what the demand showed, for that square.
    void rentThatBankruptsPaysTheOwner() {
        TestGame g;
        g.J.Cpt_Joueur[1] = 30;
        g.Donner(2, {5});
        g.J.Pos_Joueur[2] = 5;
        Arriver(g, 5);
        g.Billets({20, 20});
        QCOMPARE(g.J.Cpt_Joueur[1], -999);
        QCOMPARE(g.J.Cpt_Joueur[2], 1040);
        QCOMPARE(Q(g.F.Lab_Messages.Caption), "Loyer  Gare du SUD payé par joueur 1");
        QCOMPARE(g.J.Pos_Joueur[1], 20);
        QVERIFY(g.F.Shape1[20].Visible);
        QVERIFY(g.F.Shape1[5].Visible);
        QCOMPARE(g.F.Shape1[5].FillColor, Bleu);
        QCOMPARE(g.J.Proprio_Case[20], 0);
    }

    // Notes laid during the wait after a double settle mid-turn; the dice come back at once
    // but stay disabled. A payer bankrupted there keeps no double.
    void settlementDuringDoubleWait_data() {
        QTest::addColumn<int>("cash");
        QTest::addColumn<bool>("failli");
        QTest::newRow("pays") << 1000 << false;
        QTest::newRow("goes bankrupt") << 5 << true;
    }
    void settlementDuringDoubleWait() {
        QFETCH(int, cash);
        QFETCH(bool, failli);
        TestGame g;
        g.J.Cpt_Joueur[1] = static_cast<Entier>(cash);
        g.Donner(2, {6});
        bool visibles = false, actifs = true;
        g.P.seuil = std::chrono::seconds(1);
        g.P.pendant_attente = [&] {
            g.Billets({10});
            visibles = g.F.IMAG_2_Dés[0].Visible && g.F.IMAG_2_Dés[7].Visible;
            actifs = g.F.IMAG_2_Dés[0].Enabled || g.F.IMAG_2_Dés[7].Enabled;
        };
        g.Clic(3, 3);  // player 1 doubles onto player 2's square 6
        QVERIFY(visibles);
        QVERIFY(!actifs);
        QVERIFY(g.F.IMAG_2_Dés[0].Enabled);
        QCOMPARE(g.J.Cpt_Joueur[2], 1010);
        QCOMPARE(g.S.file.contains("double.wav"), !failli);
        QCOMPARE(g.J.Nb_Doubles, failli ? 0 : 1);
        QCOMPARE(Q(g.F.Frame_Dés.Caption), failli ? "Joueur 2" : "Joueur 1");
    }

    // A payer bankrupted on the mat, during the wait after his double or after the turn,
    // loses the double: the panel and the line name no replay, the next click is the next
    // player's throw, with no beep.
    void bankruptcyOnTheMatLosesTheDouble_data() {
        QTest::addColumn<bool>("loyer");
        QTest::addColumn<bool>("pendant");
        QTest::addColumn<QString>("message");
        const QString paye = "Loyer  Rue de VAUGIRARD payé par joueur 1";
        QTest::newRow("rent during the wait") << true << true << paye;
        QTest::newRow("price during the wait") << false << true << "";
        QTest::newRow("rent after the turn") << true << false << paye;
        QTest::newRow("price after the turn") << false << false << "";
    }
    void bankruptcyOnTheMatLosesTheDouble() {
        QFETCH(bool, loyer);
        QFETCH(bool, pendant);
        QFETCH(QString, message);
        TestGame g;
        g.J.Cpt_Joueur[1] = 5;
        if (loyer) g.Donner(2, {6});
        const auto payer = [&] { g.Billets({loyer ? 10 : 100}); };
        if (pendant) {
            g.P.seuil = std::chrono::seconds(1);
            g.P.pendant_attente = payer;
        }
        g.Clic(3, 3);  // player 1 doubles onto square 6
        if (!pendant) payer();
        QCOMPARE(g.J.Cpt_Joueur[1], -999);
        QCOMPARE(g.J.Nb_Doubles, 0);
        QCOMPARE(g.S.file.contains("double.wav"), !pendant);
        QCOMPARE(Q(g.F.Frame_Dés.Caption), "Joueur 2");
        QCOMPARE(g.F.Label1[0].BorderStyle, 0);
        QCOMPARE(g.F.Label1[1].BorderStyle, 1);
        QCOMPARE(Q(g.F.Lab_Messages.Caption), message);

        g.Clic(1, 2);
        QCOMPARE(g.J.Joueur_Courant, 2);
        QCOMPARE(g.J.Pos_Joueur[2], 3);
        QCOMPARE(g.P.bips, 0);
    }

    // Cash is 16-bit: it saturates at the top, 0 is no bankruptcy, -1 is.
    void cashBoundaries_data() {
        QTest::addColumn<int>("avant");
        QTest::addColumn<int>("montant");
        QTest::addColumn<int>("apres");
        QTest::newRow("leaves 0") << 100 << -100 << 0;
        QTest::newRow("leaves -1") << 100 << -101 << -999;
        QTest::newRow("up to the top") << 32700 << 200 << 32767;
        QTest::newRow("at the top") << 32767 << 500 << 32767;
        QTest::newRow("below the bottom") << 1000 << -40000 << -999;
        QTest::newRow("credit at the bottom") << 0 << 32767 << 32767;
    }
    void cashBoundaries() {
        QFETCH(int, avant);
        QFETCH(int, montant);
        QFETCH(int, apres);
        TestGame g;
        g.J.Cpt_Joueur[1] = static_cast<Entier>(avant);
        g.J.Maj_Cpt(montant, 1);
        QCOMPARE(g.J.Cpt_Joueur[1], apres);
        QCOMPARE(int(g.P.boites.size()), apres < 0 ? 1 : 0);
        QCOMPARE(g.F.Label4[1].Visible, apres >= 0);
    }

    // The count rewrites the labels of the players in the game only, bankrupt ones included.
    void countRewritesPlayersInGame() {
        TestGame g;
        g.J.Nb_Joueurs = 3;
        g.J.Cpt_Joueur[3] = -999;
        g.F.Label4[3].Visible = false;
        g.J.Nb_Terrains[4] = 5;
        g.F.Label4[4].Caption = "intact";
        g.Donner(1, {1, 3, 5});
        g.Donner(2, {39});
        g.J.Proprio_Case[40] = 0;
        g.J.Compter_Terrains();
        QCOMPARE(Q(g.F.Label4[1].Caption), "1000 Euro P3");
        QCOMPARE(Q(g.F.Label4[2].Caption), "1000 Euro P1");
        QCOMPARE(Q(g.F.Label4[3].Caption), "-999 Euro P0");
        QCOMPARE(Q(g.F.Label4[4].Caption), "intact");
        QCOMPARE(g.J.Nb_Terrains[4], 0);
    }
};

QTEST_GUILESS_MAIN(TestMoney)
#include "tst_rules_money.moc"
