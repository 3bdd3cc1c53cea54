// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Chance and Community Chest: the draw, the card label, every card's effect.
#include "tests/fakes.h"

using namespace velistra;
using namespace velistra::test;

namespace {
// Player 1 stops on square s, where the draws give the cards listed.
void Tirer(TestGame& g, int s, std::initializer_list<int> cartes) {
    // The cards must be lined up before Action_Case, which draws them as it runs. Tests that need
    // several cards, or a reply set first, queue them themselves and pass an empty list.
    for (int k : cartes) g.P.Card(k);
    g.J.Joueur_Courant = 1;
    g.J.Pos_Joueur[1] = static_cast<Entier>(s);
    // The token is shown on the starting square so that a test can see whether a move took it away
    // from there.
    g.F.Shape1[s].Visible = true;
    // Cleared so that whatever the message line holds afterwards comes from this action.
    g.F.Lab_Messages.Caption = "";
    g.J.Action_Case();
}
bool Caisse(int s) {
    // The three Community Chest squares. The other squares these tests draw from, 7, 22 and 36,
    // are Chance squares.
    return s == 2 || s == 17 || s == 33;
}
}  // namespace

// Runs the card rules of the game against fakes that supply the draws and record sounds, questions
// and boxes. Most tests build a fresh TestGame, prepare money, owners and cards, then let Tirer
// run the action of a card square directly, without dice. The bankruptcy test plays a whole turn
// by a click instead, since it also checks who plays next. Afterwards the tests compare accounts,
// positions, labels and the sounds in their queued order, and an empty draw list proves that the
// prepared cards were all used.
class TestCards : public QObject {
    Q_OBJECT
  private slots:
    // Each card drawn by player 1 from square 2 (Community Chest) or 7 (Chance), with two
    // players, 1000 Euro and nothing owned; Community Chest 0 answered No. Each row is a
    // card as the players read it and what it does, written out here.
    void everyCard_data() {
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("texte");  // the card shown, leading blank included
        // The change to player 1's starting 1000: a gain of -100 means he must end with 900.
        QTest::addColumn<int>("gain");
        QTest::addColumn<int>("pos");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("sons");
        const QString cc = "CAISSE DE COMMUNAUTE", ch = "C H A N C E";
        const QStringList c = {"communau.wav"}, h = {"chance.wav"};
        // These are added after the sound of the deck: a jail card brings both prison sounds, and
        // a jump to a square nobody owns brings the offer sound.
        const QStringList prison = {"fin.wav", "w30.wav"}, offre = {"a_vendre.wav"};
        QTest::newRow("caisse 0 pay")
            << 2 << 0 << " Payes 100 Euro ou Tires une Carte CHANCE" << -100 << 2 << cc << c;
        QTest::newRow("caisse 1 hospital")
            << 2 << 1 << " Payes l'hôpital 100 Euro" << -100 << 2 << cc << c;
        QTest::newRow("caisse 2 inherit")
            << 2 << 2 << " Tu hérites de 100 Euro" << 100 << 2 << cc << c;
        QTest::newRow("caisse 3 insurance")
            << 2 << 3 << " Police d'assurance: 10 Euro" << -10 << 2 << cc << c;
        // With two players there is one other player, hence 100. The larger games are tested in
        // birthdayCountsOtherPlayers.
        QTest::newRow("caisse 4 birthday")
            << 2 << 4 << " Bon anniversaire: Chaque joueur doit te donner 100 Euro" << 100 << 2
            << cc << c;
        QTest::newRow("caisse 5 to 1")
            << 2 << 5 << " Retourne à Bellevue" << 0 << 1 << cc << c + offre;
        QTest::newRow("caisse 6 beauty")
            << 2 << 6 << " 2ème prix de beauté: 10 Euro" << 10 << 2 << cc << c;
        QTest::newRow("caisse 7 refund")
            << 2 << 7 << " Les contributions te remboursent 20 euro" << 20 << 2 << cc << c;
        QTest::newRow("caisse 8 stock")
            << 2 << 8 << " Vente de votre stock: 5 Euro" << 5 << 2 << cc << c;
        // Going to jail replaces the deck's name on the message line, and moves the player to 10
        // without touching his money.
        QTest::newRow("caisse 9 jail")
            << 2 << 9 << " VAS EN PRISON" << 0 << 10 << "Vas en PRISON" << c + prison;
        QTest::newRow("caisse 10 doctor")
            << 2 << 10 << " Note du medecin: 50 Euro" << -50 << 2 << cc << c;
        QTest::newRow("caisse 11 interest")
            << 2 << 11 << " Intérêt de votre épargne: 25 Euro" << 25 << 2 << cc << c;
        QTest::newRow("caisse 12 bank error")
            << 2 << 12 << " Erreur de la banque. Reçois 200 Euro" << 200 << 2 << cc << c;
        QTest::newRow("caisse 13 income")
            << 2 << 13 << " Reçois ton revenu: 100 Euro" << 100 << 2 << cc << c;
        // The message line keeps the deck's name here, whereas the Chance card that also leads to
        // the start replaces it with a message about the 200 Euro.
        QTest::newRow("caisse 14 to start")
            << 2 << 14 << " Places toi sur la case Départ" << 200 << 0 << cc << c;
        // 7 - 3 = 4 is the income tax square, yet the gain is 0: the square reached by a card does
        // not run its own action.
        QTest::newRow("chance 0 back 3") << 7 << 0 << " Recule de 3 cases" << 0 << 4 << ch << h;
        QTest::newRow("chance 1 to 24")
            << 7 << 1 << " Rends-toi rue Henri Martin" << 0 << 24 << ch << h + offre;
        QTest::newRow("chance 2 drunk")
            << 7 << 2 << " Amende pour ivresse: 100 Euro" << -100 << 7 << ch << h;
        QTest::newRow("chance 3 to 15")
            << 7 << 3 << " Rends-toi gare de Lyon" << 0 << 15 << ch << h + offre;
        QTest::newRow("chance 4 to 39")
            << 7 << 4 << " Rends-toi rue de la PAIX" << 0 << 39 << ch << h + offre;
        QTest::newRow("chance 5 savings")
            << 7 << 5 << " Ton épargne te rapporte 5 Euro" << 5 << 7 << ch << h;
        QTest::newRow("chance 6 jail") << 7 << 6 << " Vas en PRISON sans passer par la case départ"
                                       << 0 << 10 << "Vas en PRISON" << h + prison;
        QTest::newRow("chance 7 to start") << 7 << 7 << " Avance jusqu'à la case Départ" << 200 << 0
                                           << "Casse départ: reçois 200 Euro" << h;
        QTest::newRow("chance 8 speeding")
            << 7 << 8 << " Amende pour excès de vitesse: 15 Euro" << -15 << 7 << ch << h;
        QTest::newRow("chance 9 crossword")
            << 7 << 9 << " Prix de mots croisés: Reçois 100 Euro" << 100 << 7 << ch << h;
        QTest::newRow("chance 10 school")
            << 7 << 10 << " Frais de scolarité: 150 Euro" << -150 << 7 << ch << h;
        // The way from 7 to 11 does not cross the start, but the 200 Euro and the message are
        // still expected: they belong to the card and do not depend on the path.
        QTest::newRow("chance 11 to 11 from 7")
            << 7 << 11 << " Rends-toi Bd de la VILLETTE" << 200 << 11
            << " Tu passes par la Case départ et reçois 200 Euro" << h + offre;
        QTest::newRow("chance 12 bank")
            << 7 << 12 << " La banque te verse 50 Euro" << 50 << 7 << ch << h;
        QTest::newRow("chance 13 nothing owned")
            << 7 << 13 << " Nettoyage terrains: 100 Euro par terrains" << 0 << 7 << ch << h;
        QTest::newRow("chance 14 beauty")
            << 7 << 14 << " 1er prix de beauté. Reçois 200 euro" << 200 << 7 << ch << h;
    }
    void everyCard() {
        QFETCH(int, s);
        QFETCH(int, k);
        QFETCH(QString, texte);
        QFETCH(int, gain);
        QFETCH(int, pos);
        QFETCH(QString, message);
        QFETCH(QStringList, sons);
        TestGame g;
        Tirer(g, s, {k});
        // Exactly one card was drawn; a card left over would mean that the square did not draw.
        QVERIFY(g.P.tirages.empty());
        QCOMPARE(g.J.Cpt_Joueur[1], 1000 + gain);
        // Player 2 keeps his 1000 in every row, the birthday included, although its text says that
        // each player must give 100.
        QCOMPARE(g.J.Cpt_Joueur[2], 1000);
        QCOMPARE(g.J.Pos_Joueur[1], pos);
        // A jail sentence starts at 3 turns. In these rows position 10 is reached only by the two
        // jail cards.
        QCOMPARE(g.J.Tours_Prison[1], pos == 10 ? 3 : 0);
        QCOMPARE(Q(g.F.Lab_Messages.Caption), message);
        QCOMPARE(g.S.file, sons);
        QVERIFY(g.S.immediats.isEmpty());  // no step, no walk
        // The purchase panel and its sound must go together, so the sound list also tells whether
        // the panel is expected.
        QCOMPARE(g.F.Frame_Je_Paie.Visible, sons.contains("a_vendre.wav"));
        // Community Chest 0 is the one card that asks something. The reply is left at No here,
        // which is why its row loses 100.
        QCOMPARE(int(g.P.questions.size()), Caisse(s) && k == 0 ? 1 : 0);
        QVERIFY(g.P.boites.empty());

        // The label of the deck drawn from must be shown and the other one hidden, so the pair is
        // chosen by the square.
        const Element& montree = Caisse(s) ? g.F.Label_Caisse_C : g.F.Label_Chance;
        const Element& cachee = Caisse(s) ? g.F.Label_Chance : g.F.Label_Caisse_C;
        QVERIFY(montree.Visible);
        QVERIFY(!cachee.Visible);
        QCOMPARE(Q(montree.Caption), texte);
        QCOMPARE(montree.Height, 1395);
        QVERIFY(g.P.attentes.empty());  // the label grows without letting events in

        // The token stands where the card left the player, in the colour of player 1, and the
        // starting square is cleared unless he did not move.
        QVERIFY(g.F.Shape1[pos].Visible);
        QCOMPARE(g.F.Shape1[pos].FillColor, Jaune);
        QCOMPARE(g.F.Shape1[s].Visible, pos == s);
    }

    // Community Chest 0: Yes draws a Chance card instead, and pays nothing; No pays 100.
    void communityChestZero_data() {
        QTest::addColumn<bool>("oui");
        QTest::addColumn<int>("cash");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("sons");
        // Yes gives 1000 + 5 = 1005: the Chance card drawn next is number 5, worth 5 Euro, and the
        // 100 Euro are not taken. No gives 1000 - 100 = 900.
        QTest::newRow("yes") << true << 1005 << "C H A N C E"
                             << QStringList{"communau.wav", "chance.wav"};
        QTest::newRow("no") << false << 900 << "CAISSE DE COMMUNAUTE"
                            << QStringList{"communau.wav"};
    }
    void communityChestZero() {
        QFETCH(bool, oui);
        QFETCH(int, cash);
        QFETCH(QString, message);
        QFETCH(QStringList, sons);
        TestGame g;
        g.P.reponse = oui;
        g.P.Card(0);
        // The second card is queued for Yes alone. After No nothing would draw it, and the check
        // for an empty draw list would fail.
        if (oui) g.P.Card(5);
        Tirer(g, 17, {});
        QVERIFY(g.P.tirages.empty());
        QCOMPARE(int(g.P.questions.size()), 1);
        QCOMPARE(Q(g.P.questions[0].titre), "Paye 100 Euro ou tire une carte de Chance");
        QCOMPARE(Q(g.P.questions[0].question), "   Veux tu tirer une carte de Chance ?");
        QCOMPARE(g.J.Cpt_Joueur[1], cash);
        QCOMPARE(Q(g.F.Lab_Messages.Caption), message);
        QCOMPARE(g.S.file, sons);
        // The Community Chest label stays up after a Yes, so both cards can then be read together.
        QVERIFY(g.F.Label_Caisse_C.Visible);
        QCOMPARE(Q(g.F.Label_Caisse_C.Caption), " Payes 100 Euro ou Tires une Carte CHANCE");
        QCOMPARE(g.F.Label_Chance.Visible, oui);
        if (oui) QCOMPARE(Q(g.F.Label_Chance.Caption), " Ton épargne te rapporte 5 Euro");
    }

    // Birthday: 100 from the bank for each other player, bankrupt ones counted; nobody pays.
    void birthdayCountsOtherPlayers_data() {
        QTest::addColumn<int>("joueurs");
        QTest::addColumn<int>("gain");
        // Three players make two others, 2 x 100 = 200, even though player 3 is the bankrupt one.
        QTest::newRow("3 players") << 3 << 200;
        QTest::newRow("4 players") << 4 << 300;
    }
    void birthdayCountsOtherPlayers() {
        QFETCH(int, joueurs);
        QFETCH(int, gain);
        TestGame g;
        g.J.Nb_Joueurs = static_cast<Entier>(joueurs);
        // The last player is marked bankrupt with -999. He must still count towards the gain, and
        // his account must stay as it is.
        g.J.Cpt_Joueur[joueurs] = -999;
        Tirer(g, 33, {4});
        QCOMPARE(g.J.Cpt_Joueur[1], 1000 + gain);
        QCOMPARE(g.J.Cpt_Joueur[2], 1000);
        QCOMPARE(g.J.Cpt_Joueur[joueurs], -999);
        // Only with four players is there a player 3 who is not the bankrupt one.
        if (joueurs == 4) QCOMPARE(g.J.Cpt_Joueur[3], 1000);
    }

    // Cleaning: 100 for each square owned, as last counted.
    void cleaningPaysPerSquare() {
        TestGame g;
        g.Donner(1, {1, 3, 5, 39});
        g.Donner(2, {6});
        // The card charges by the stored count, so the squares given above must be counted before
        // the draw.
        g.J.Compter_Terrains();
        Tirer(g, 22, {13});
        // Four squares at 100 each: 1000 - 400 = 600. The square of player 2 adds nothing to the
        // bill.
        QCOMPARE(g.J.Cpt_Joueur[1], 600);
        QCOMPARE(g.J.Cpt_Joueur[2], 1000);
    }

    // The jumps of the cards from every card square: no walk, no action of the square
    // reached, no bonus but the card's own.
    void cardMoves_data() {
        QTest::addColumn<int>("s");
        QTest::addColumn<QList<int>>("cartes");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("gain");
        QTest::addColumn<QStringList>("sons");
        const QString c = "communau.wav", h = "chance.wav", v = "a_vendre.wav";
        QTest::newRow("back 3 from 22") << 22 << QList<int>{0} << 19 << 0 << QStringList{h, v};
        // 33 is a Community Chest square, but reaching it by a card draws no second card, so one
        // sound is expected.
        QTest::newRow("back 3 from 36, no draw on 33")
            << 36 << QList<int>{0} << 33 << 0 << QStringList{h};
        // The Community Chest card is answered Yes and leads to the Chance card. 2 - 3 would be
        // -1; the token ends on 0 instead, and without the 200 Euro.
        QTest::newRow("back 3 through the chest from 2, no bonus")
            << 2 << QList<int>{0, 0} << 0 << 0 << QStringList{c, h};
        QTest::newRow("back 3 through the chest from 17")
            << 17 << QList<int>{0, 0} << 14 << 0 << QStringList{c, h, v};
        // 30 sends a walking player to jail. Reached by a card it does nothing: he stays there,
        // with no prison turns.
        QTest::newRow("back 3 through the chest from 33, no jail")
            << 33 << QList<int>{0, 0} << 30 << 0 << QStringList{c, h};
        QTest::newRow("villette from 22") << 22 << QList<int>{11} << 11 << 200 << QStringList{h, v};
        QTest::newRow("villette from 36") << 36 << QList<int>{11} << 11 << 200 << QStringList{h, v};
        // Card and start square are each worth 200 Euro, so a gain of 400 would show that the
        // square's action had run as well.
        QTest::newRow("chance to start from 36, once")
            << 36 << QList<int>{7} << 0 << 200 << QStringList{h};
        QTest::newRow("chest to start from 33, once")
            << 33 << QList<int>{14} << 0 << 200 << QStringList{c};
    }
    void cardMoves() {
        QFETCH(int, s);
        QFETCH(QList<int>, cartes);
        QFETCH(int, pos);
        QFETCH(int, gain);
        QFETCH(QStringList, sons);
        TestGame g;
        // Yes turns Community Chest 0 into a Chance draw, which the rows with two cards rely on.
        g.P.reponse = true;
        // Square 5 is neither a start nor an end in any row, so player 2's token cannot be
        // mistaken for player 1's in the checks below.
        g.J.Pos_Joueur[2] = 5;
        for (int k : cartes) g.P.Card(k);
        Tirer(g, s, {});
        QVERIFY(g.P.tirages.empty());  // one draw a card, no more
        QCOMPARE(g.J.Pos_Joueur[1], pos);
        QCOMPARE(g.J.Cpt_Joueur[1], 1000 + gain);
        QCOMPARE(g.J.Tours_Prison[1], 0);
        QCOMPARE(g.S.file, sons);
        QVERIFY(g.F.Shape1[pos].Visible);
        QVERIFY(!g.F.Shape1[s].Visible);
    }

    // A jump onto a square owned by another player brings its rent; onto his own, nothing.
    void moveOntoOwnedSquare_data() {
        QTest::addColumn<int>("proprio");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("panneau");
        // The boolean says whether the rent panel opens. On his own square the player gets just a
        // message.
        QTest::newRow("other player's") << 2 << "Ne pars pas sans me payer le loyer" << true;
        QTest::newRow("his own") << 1 << "Qu'on est bien chez soi !" << false;
    }
    void moveOntoOwnedSquare() {
        QFETCH(int, proprio);
        QFETCH(QString, message);
        QFETCH(bool, panneau);
        TestGame g;
        g.Donner(proprio, {24});
        Tirer(g, 36, {1});
        QCOMPARE(g.J.Pos_Joueur[1], 24);
        QCOMPARE(Q(g.F.Lab_Messages.Caption), message);
        QCOMPARE(g.F.Frame_Je_Paie.Visible, panneau);
        // The dice are hidden while a rent is demanded and stay in view when nothing is owed.
        QCOMPARE(g.F.IMAG_2_Dés[0].Visible, !panneau);
        if (panneau) {
            // Player 2 owns 24 alone, with no neighbouring square, so the rent is the single 48
            // Euro.
            QCOMPARE(Q(g.F.Label8.Caption), "Loyer : 48 Euro");
            QCOMPARE(g.S.file, (QStringList{"chance.wav", "loyer.wav"}));
        }
    }

    // The deck is never used up: the same card comes twice in a row.
    void sameCardTwice() {
        TestGame g;
        Tirer(g, 7, {12});
        Tirer(g, 22, {12});
        // Both draws pay in the same game: 1000 + 50 + 50 = 1100.
        QCOMPARE(g.J.Cpt_Joueur[1], 1100);
        QCOMPARE(Q(g.F.Label_Chance.Caption), " La banque te verse 50 Euro");
    }

    // A card the player cannot pay bankrupts him, also on a double, as the tax of a square
    // does: his token goes to the free parking, nothing is offered, the double is lost and
    // the next click is the next player's. k is the card drawn, -1 for none.
    void cardPaymentBankrupts_data() {
        QTest::addColumn<int>("d0");
        QTest::addColumn<int>("d7");
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("alors");  // the message line under the box
        QTest::addColumn<QString>("message");
        // The two dice add up to the square, counted from the start: 1 + 1 = 2. Being a double,
        // this throw also tests that the replay is lost.
        QTest::newRow("chest") << 1 << 1 << 2 << 1 << "CAISSE DE COMMUNAUTE"
                               << "CAISSE DE COMMUNAUTE";
        QTest::newRow("chance") << 3 << 4 << 7 << 10 << "C H A N C E" << "C H A N C E";
        // Two squares are owned, so cleaning costs 2 x 100 = 200, more than the 50 Euro in hand.
        QTest::newRow("cleaning") << 3 << 4 << 7 << 13 << "C H A N C E" << "C H A N C E";
        // The tax message is written after the box, so the line under the box still announces the
        // double. In the card rows the deck's name is already there.
        QTest::newRow("tax on a double")
            << 2 << 2 << 4 << -1 << "Double ! Rejoue" << "IMPÔT 200 Euro";
    }
    void cardPaymentBankrupts() {
        QFETCH(int, d0);
        QFETCH(int, d7);
        QFETCH(int, s);
        QFETCH(int, k);
        QFETCH(QString, alors);
        QFETCH(QString, message);
        TestGame g;
        // 50 Euro is less than any amount claimed in the rows, the smallest being 100.
        g.J.Cpt_Joueur[1] = 50;
        g.Donner(1, {1, 3});
        // The count is what the cleaning card charges by; without it that row would not bankrupt
        // the player.
        g.J.Compter_Terrains();
        g.P.De(d0);
        g.P.De(d7);
        // Queued after the two dice because the turn throws before it draws. The tax row draws no
        // card.
        if (k >= 0) g.P.Card(k);
        g.Clic();
        QVERIFY(g.P.tirages.empty());
        QCOMPARE(g.J.Pos_Joueur[1], 20);
        // A bankrupt account is set to the fixed value -999, whatever the debt: 50 - 100 does not
        // leave -50.
        QCOMPARE(g.J.Cpt_Joueur[1], -999);
        QCOMPARE(int(g.P.boites.size()), 1);
        QCOMPARE(Q(g.P.boites[0].message_alors), alors);
        QCOMPARE(Q(g.F.Lab_Messages.Caption), message);
        QVERIFY(!g.F.Frame_Je_Paie.Visible);
        QVERIFY(!g.F.Shape1[s].Visible);
        QVERIFY(g.F.Shape1[20].Visible);
        // His squares go back to the bank, where 0 means no owner.
        QCOMPARE(g.J.Proprio_Case[1], 0);
        QCOMPARE(g.J.Nb_Doubles, 0);
        QVERIFY(!g.S.file.contains("double.wav"));
        // The dice panel already names player 2, even after a double.
        QCOMPARE(Q(g.F.Frame_Dés.Caption), "Joueur 2");
        QCOMPARE(Q(g.F.Label1[0].Caption), " PARC GRATUIT");

        g.Clic(1, 2);
        QCOMPARE(g.J.Joueur_Courant, 2);
        // Player 2 starts from 0 and throws 1 + 2, so reaching 3 proves that this click was his
        // own throw.
        QCOMPARE(g.J.Pos_Joueur[2], 3);
        QCOMPARE(g.P.bips, 0);
    }
};

QTEST_GUILESS_MAIN(TestCards)
#include "tst_rules_cards.moc"
