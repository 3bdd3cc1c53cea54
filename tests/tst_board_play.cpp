// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The board window played with the mouse: turns, payments, the help panel and quitting,
// and the mirroring of the model onto the widgets.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "board/board_window.h"
#include "board/fonts.h"
#include "board/pictures.h"
#include "tests/fakes.h"

using namespace velistra::board;
using velistra::test::FakeSounds;

namespace {

const QColor Jaune(255, 255, 0), Bleu(0, 0, 255), Rouge(255, 0, 0), Gris(128, 128, 128);

ElementView* vue(QWidget* w) {
    return dynamic_cast<ElementView*>(w);
}
QString legende(QWidget* w) {
    return vue(w)->caption();
}
// The widget drawn alone, over nothing.
QImage seul(QWidget* w) {
    QImage image(w->size() * w->devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(w->devicePixelRatioF());
    image.fill(Qt::transparent);
    w->render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}
QColor centre(QWidget* w) {
    return w->grab().toImage().pixelColor(w->width() / 2, w->height() / 2);
}

struct Box {
    QString titre, texte;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QMessageBox::StandardButton defaut = QMessageBox::NoButton;
    QStringList sons;  // sounds played before the box came up
};

// Answers the next modal box with `bouton`, after noting what it showed.
void repondre(QMessageBox::StandardButton bouton, Box& vue, const FakeSounds& sons) {
    auto* attente = new QTimer;
    attente->setInterval(5);
    QObject::connect(attente, &QTimer::timeout, [attente, bouton, &vue, &sons] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        attente->stop();
        attente->deleteLater();
        vue = {box->windowTitle(), box->text(), box->icon(),
               box->standardButton(box->defaultButton()), sons.immediats};
        if (QAbstractButton* b = box->button(bouton))
            b->click();
        else
            box->reject();
    });
    attente->start();
}

}  // namespace

class TestBoardPlay : public QObject {
    Q_OBJECT

    FakeSounds sons;
    std::unique_ptr<BoardWindow> fenetre;
    QList<double> tirages;
    int sorties = 0;

    QWidget* element(const char* nom, int index = -1) { return fenetre->element(nom, index); }
    // The next throw shows d0 on die 0 and d7 on die 7.
    void lancer(int d0, int d7) { tirages << (d0 - 0.5) / 6 << (d7 - 0.5) / 6; }
    void clic(const char* nom, int index = -1, Qt::MouseButton bouton = Qt::LeftButton) {
        QTest::mouseClick(element(nom, index), bouton);
    }

  private slots:
    void initTestCase() {
        QApplication::setApplicationDisplayName("Velistra multimédia");
        useBundledFonts();
    }

    void init() {
        sons = FakeSounds();
        tirages.clear();
        sorties = 0;
        fenetre = std::make_unique<BoardWindow>(&sons);
        fenetre->platform().setTimeScale(0);
        fenetre->platform().setRandomSource([this] { return tirages.takeFirst(); });
        fenetre->setExit([this] { ++sorties; });
        fenetre->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
        sons.Oublier();
    }
    void cleanup() { fenetre.reset(); }

    // Each new game seeds its generator from the clock: two games started one after the
    // other throw different dice.
    void newGamesThrowDifferentDice() {
        auto des = [] {
            FakeSounds s;
            BoardWindow w(&s);
            w.platform().setTimeScale(0);
            QStringList faces;
            for (int i = 0; i < 12; ++i) {
                w.game().Résultat_Lancé();
                faces << QString::fromStdString(w.model().IMAG_2_Dés[0].Picture + "+" +
                                                w.model().IMAG_2_Dés[7].Picture);
            }
            return faces.join(' ');
        };
        const QString premiere = des();
        QTest::qWait(2);
        const QString seconde = des();
        QVERIFY2(premiere != seconde, qPrintable(premiere));
    }

    // Any button on either die shakes it at the press and plays a turn at the release:
    // player 1 walks to square 3 and the panel names player 2.
    void clickOnADiePlaysATurn_data() {
        QTest::addColumn<int>("de");
        QTest::addColumn<Qt::MouseButton>("bouton");
        QTest::newRow("left on die 0") << 0 << Qt::LeftButton;
        QTest::newRow("right on die 7") << 7 << Qt::RightButton;
    }
    void clickOnADiePlaysATurn() {
        QFETCH(int, de);
        QFETCH(Qt::MouseButton, bouton);
        lancer(1, 2);
        clic("IMAG_2_Dés", de, bouton);

        QCOMPARE(sons.immediats.mid(0, 2), (QStringList{"secouer.wav", "lancer.wav"}));
        QCOMPARE(legende(element("Frame_Dés")), "Joueur 2");
        QCOMPARE(element("Frame_Dés")->height(), 205);  // the turn hid the help
        QVERIFY(!element("Shape1", 3)->isHidden());
        QCOMPARE(centre(element("Shape1", 3)), Jaune);
        QVERIFY(!element("Shape1", 0)->isHidden());  // player 2 is still on the start square
        QCOMPARE(centre(element("Shape1", 0)), Bleu);
        QCOMPARE(vue(element("IMAG_2_Dés", 0))->state().Picture, "de1");
        QCOMPARE(vue(element("IMAG_2_Dés", 7))->state().Picture, "de2");
        QCOMPARE(legende(element("Label1", 0)), " Rue LECOURBE");
        QCOMPARE(element("Label1", 1)->grab().toImage().pixelColor(0, 0), Gris);
        QVERIFY(element("IMAG_2_Dés", 0)->isEnabled());
        QVERIFY(!element("Frame_Je_Paie")->isHidden());  // the offer for square 3
        QVERIFY(element("Cde_Aléatoires")->isHidden());
    }

    // Clicks on the 50 and 10 notes pay the 60 of square 3: player 1 owns it.
    void purchasePaidWithBanknotes() {
        lancer(1, 2);
        clic("IMAG_2_Dés", 0);
        clic("Imag_Distrib_B", 5);
        QVERIFY(!element("Image_Tapis", 8)->isHidden());
        QCOMPARE(legende(element("Frame_Tapis")), "Tapis 50 Euro");
        clic("Imag_Distrib_B", 3);

        QVERIFY(!element("Label10", 3)->isHidden());
        QCOMPARE(legende(element("Label10", 3)), "1");
        QCOMPARE(legende(element("Label4", 1)), "940 Euro P1");
        QVERIFY(element("Frame_Je_Paie")->isHidden());
        QVERIFY(element("Image_Tapis", 8)->isHidden());
        QCOMPARE(legende(element("Frame_Tapis")), "Tapis 0");
    }

    // The middle button on a die neither shakes it nor plays a turn.
    void middleButtonOnADieDoesNothing() {
        lancer(1, 2);
        clic("IMAG_2_Dés", 0, Qt::MiddleButton);
        QVERIFY(sons.immediats.isEmpty());
        QCOMPARE(tirages.size(), 2);
        QCOMPARE(legende(element("Frame_Dés")), "Joueur 1");
        QCOMPARE(element("Frame_Dés")->height(), 413);
    }

    // The right button on a banknote empties the mat first, the left one only lays the
    // note, the middle one does nothing.
    void banknoteButtons_data() {
        QTest::addColumn<Qt::MouseButton>("bouton");
        QTest::addColumn<QString>("tapis");
        QTest::addColumn<QString>("case8");
        QTest::newRow("left") << Qt::LeftButton << "Tapis 70 Euro"
                              << "billet5";
        QTest::newRow("right") << Qt::RightButton << "Tapis 20 Euro"
                               << "billet4";
        QTest::newRow("middle") << Qt::MiddleButton << "Tapis 50 Euro"
                                << "billet5";
    }
    void banknoteButtons() {
        QFETCH(Qt::MouseButton, bouton);
        QFETCH(QString, tapis);
        QFETCH(QString, case8);
        lancer(1, 2);
        clic("IMAG_2_Dés", 0);
        clic("Imag_Distrib_B", 5);
        clic("Imag_Distrib_B", 4, bouton);
        QCOMPARE(legende(element("Frame_Tapis")), tapis);
        QCOMPARE(QString::fromStdString(vue(element("Image_Tapis", 8))->state().Picture), case8);
    }

    // Four players after a quick deal: every square for sale shows its owner, player 1
    // pays player 2's rent with banknotes, and the tokens of players 3 and 4 walk in
    // their colours.
    void fourPlayersAfterQuickDeal() {
        clic("Ajouter_1_joueur");
        clic("Ajouter_1_joueur");
        QCOMPARE(legende(element("Frame_Position_Joueurs")), "4 joueurs");
        QCOMPARE(element("Frame_Position_Joueurs")->height(), velistra::common::pixels(1515));
        QCOMPARE(element("Frame3")->height(), velistra::common::pixels(1950));
        QVERIFY(!element("Label1", 3)->isHidden() && !element("Label4", 4)->isHidden());

        // The squares for sale go to players 1, 2, 3, 4, 1... in board order.
        int j = 0;
        for (int s = 1; s <= 39; ++s) {
            const bool vente = fenetre->game().Prix_Case[s] > 0;
            tirages << ((vente ? j++ % 4 + 1 : 1) - 0.5) / 4;
        }
        clic("Cde_Aléatoires");
        QVERIFY(tirages.isEmpty());
        QVERIFY(!element("Ajouter_1_joueur")->isEnabled());
        QCOMPARE(legende(element("Label10", 3)), "2");
        QVERIFY(!element("Label10", 3)->isHidden());
        QVERIFY(element("Label10", 2)->isHidden());
        for (int p = 1; p <= 4; ++p) QCOMPARE(legende(element("Label4", p)), "1000 Euro P7");

        lancer(1, 2);  // player 1 onto square 3, player 2's
        clic("IMAG_2_Dés", 0);
        QVERIFY(!element("Frame_Je_Paie")->isHidden());
        QCOMPARE(legende(element("Label8")), "Loyer : 12 Euro");
        QVERIFY(element("IMAG_2_Dés", 0)->isHidden());
        clic("Imag_Distrib_B", 3);
        clic("Imag_Distrib_B", 1);
        QVERIFY(element("Frame_Je_Paie")->isHidden());
        QCOMPARE(legende(element("Label4", 1)), "988 Euro P7");
        QCOMPARE(legende(element("Label4", 2)), "1012 Euro P7");
        QVERIFY(!element("IMAG_2_Dés", 0)->isHidden());

        lancer(4, 6);  // player 2 visits the jail
        clic("IMAG_2_Dés", 0);
        lancer(5, 6);  // player 3 onto square 11, his own
        clic("IMAG_2_Dés", 7);
        QCOMPARE(centre(element("Shape1", 11)), QColor(0, 255, 0));
        QCOMPARE(legende(element("Label1", 2)), " Bd de la VILLETTE");
        lancer(2, 4);  // player 4 onto square 6, his own
        clic("IMAG_2_Dés", 0);
        QCOMPARE(centre(element("Shape1", 6)), Rouge);
        QCOMPARE(legende(element("Lab_Messages")), "Qu'on est bien chez soi !");
        QCOMPARE(legende(element("Frame_Dés")), "Joueur 1");
    }

    // With two players the frames end on an unbroken edge: nothing of the rows of players
    // 3 and 4 shows, not even a pixel of their colour discs; also after a round of the
    // add-a-player button, whose last click comes back to two.
    void framesCutTheRowsBelow_data() {
        QTest::addColumn<int>("clics");
        QTest::newRow("at start") << 0;
        QTest::newRow("back to two") << 3;
    }
    void framesCutTheRowsBelow() {
        QFETCH(int, clics);
        for (int i = 0; i < clics; ++i) clic("Ajouter_1_joueur");
        for (const char* nom : {"Frame_Position_Joueurs", "Frame3"}) {
            const QImage image = element(nom)->grab().toImage();
            const int h = image.height();
            for (int x = 2; x < image.width() - 2; ++x) {
                QCOMPARE(image.pixelColor(x, h - 2), Gris);
                QCOMPARE(image.pixelColor(x, h - 1), QColor(Qt::white));
            }
        }
        QCOMPARE(element("Frame_Position_Joueurs")->height(), velistra::common::pixels(915));
    }

    // Community Chest card 0 asks in the system's question box, with the card already
    // shown on the board; Enter answers No, the default, and 100 Euro are paid.
    void communityChestQuestion() {
        fenetre->game().Pos_Joueur[1] = 10;
        lancer(3, 4);         // player 1 onto square 17
        tirages << 0.5 / 15;  // card 0
        Box boite;
        bool carte = false;
        auto* attente = new QTimer;
        attente->setInterval(5);
        QObject::connect(attente, &QTimer::timeout, [&, attente] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            attente->stop();
            attente->deleteLater();
            boite = {box->windowTitle(),
                     box->text(),
                     box->icon(),
                     box->standardButton(box->defaultButton()),
                     {}};
            QWidget* label = element("Label_Caisse_C");
            carte = label->isVisible() && label->height() == velistra::common::pixels(1395) &&
                    legende(label) == " Payes 100 Euro ou Tires une Carte CHANCE";
            QTest::keyClick(box, Qt::Key_Return);
        });
        attente->start();
        clic("IMAG_2_Dés", 0);
        QCOMPARE(boite.titre, "Paye 100 Euro ou tire une carte de Chance");
        QCOMPARE(boite.texte, "   Veux tu tirer une carte de Chance ?");
        QCOMPARE(boite.icone, QMessageBox::Question);
        QCOMPARE(boite.defaut, QMessageBox::No);
        QVERIFY(carte);
        QCOMPARE(legende(element("Label4", 1)), "900 Euro P0");
        QVERIFY(element("Label_Chance")->isHidden());
        QVERIFY(tirages.isEmpty());
    }

    // "Aide" shows the help; only a click on the bare panel hides it, not one on an element
    // inside, nor on a die that is hidden or disabled.
    void helpPanel_data() {
        QTest::addColumn<int>("depart");  // twips
        QTest::addColumn<QString>("cible");
        QTest::addColumn<QPoint>("point");  // (-1, -1): the middle of the target
        QTest::addColumn<QString>("des");   // "", "hidden" or "disabled"
        QTest::addColumn<int>("hauteur");   // pixels
        const QPoint milieu(-1, -1);
        QTest::newRow("Aide shows") << 3075 << "Command1" << milieu << "" << 413;
        QTest::newRow("Aide twice") << 6195 << "Command1" << milieu << "" << 413;
        QTest::newRow("bare panel hides") << 6195 << "Frame_Dés" << QPoint(5, 120) << "" << 205;
        QTest::newRow("bare panel, hidden") << 3075 << "Frame_Dés" << QPoint(5, 120) << "" << 205;
        QTest::newRow("help text") << 6195 << "Label6" << milieu << "" << 413;
        QTest::newRow("message line") << 6195 << "Lab_Messages" << milieu << "" << 413;
        QTest::newRow("globe") << 6195 << "Picture1" << milieu << "" << 413;
        QTest::newRow("link") << 6195 << "Label15" << milieu << "" << 413;
        QTest::newRow("position frame")
            << 6195 << "Frame_Position_Joueurs" << QPoint(190, 10) << "" << 413;
        QTest::newRow("hidden die") << 6195 << "Frame_Dés" << QPoint(64, 72) << "hidden" << 413;
        QTest::newRow("disabled die") << 6195 << "IMAG_2_Dés" << milieu << "disabled" << 413;
    }
    void helpPanel() {
        QFETCH(int, depart);
        QFETCH(QString, cible);
        QFETCH(QPoint, point);
        QFETCH(QString, des);
        QFETCH(int, hauteur);
        velistra::Form1& f = fenetre->model();
        f.Frame_Dés.Height = depart;
        for (int i : {0, 7}) {
            f.IMAG_2_Dés[i].Visible = des != "hidden";
            f.IMAG_2_Dés[i].Enabled = des != "disabled";
        }
        fenetre->synchronize();

        QWidget* w = fenetre->element(cible.toStdString(), cible == "IMAG_2_Dés" ? 0 : -1);
        QTest::mouseClick(w, Qt::LeftButton, {},
                          point == QPoint(-1, -1) ? w->rect().center() : point);
        QCOMPARE(element("Frame_Dés")->height(), hauteur);
        QCOMPARE(f.Frame_Dés.Height, hauteur == 413 ? 6195 : 3075);
        QVERIFY(sons.immediats.isEmpty());  // no die was pressed
        QCOMPARE(legende(element("Frame_Dés")), "Joueur 1");
    }

    // The door plays "fin.wav", then asks; Yes ends the program, No changes nothing.
    void quitAsksFirst_data() {
        QTest::addColumn<QMessageBox::StandardButton>("reponse");
        QTest::addColumn<int>("fin");
        QTest::newRow("yes") << QMessageBox::Yes << 1;
        QTest::newRow("no") << QMessageBox::No << 0;
    }
    void quitAsksFirst() {
        QFETCH(QMessageBox::StandardButton, reponse);
        QFETCH(int, fin);
        Box boite;
        repondre(reponse, boite, sons);
        clic("Bouton_Quitter");
        QCOMPARE(boite.sons, QStringList{"fin.wav"});
        QCOMPARE(boite.titre, "- Démonstration gratuite - velistra -");
        QCOMPARE(boite.texte, "   Veux tu quitter le jeu ?");
        QCOMPARE(boite.icone, QMessageBox::Question);
        QCOMPARE(boite.defaut, QMessageBox::No);
        QCOMPARE(sorties, fin);
        QVERIFY(fenetre->isVisible());
    }

    // The quit question is answered while the dice roll, before the turn is over.
    void quitDuringATurn() {
        Box boite;
        bool desActifs = true;
        fenetre->setExit([&] {
            ++sorties;
            desActifs = element("IMAG_2_Dés", 0)->isEnabled();
        });
        QTimer::singleShot(0, this, [this] { clic("Bouton_Quitter"); });
        repondre(QMessageBox::Yes, boite, sons);
        lancer(1, 2);
        clic("IMAG_2_Dés", 0);
        QCOMPARE(sorties, 1);
        QVERIFY(!desActifs);
    }

    // Whatever the rules change on an element shows on its widget at the next synchronize.
    void synchronizeMirrorsTheModel_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("champ");
        QTest::newRow("caption") << "Label5" << -1 << "Caption";
        QTest::newRow("visible") << "Shape1" << 7 << "Visible";
        QTest::newRow("enabled") << "Ajouter_1_joueur" << -1 << "Enabled";
        QTest::newRow("fore colour") << "Label1" << 1 << "ForeColor";
        QTest::newRow("back colour") << "Lab_Messages" << -1 << "BackColor";
        QTest::newRow("fill colour") << "Shape1" << 44 << "FillColor";
        QTest::newRow("height") << "Frame3" << -1 << "Height";
        QTest::newRow("border") << "Label1" << 1 << "BorderStyle";
        QTest::newRow("picture") << "IMAG_2_Dés" << 0 << "Picture";
    }
    void synchronizeMirrorsTheModel() {
        QFETCH(QString, nom);
        QFETCH(int, index);
        QFETCH(QString, champ);
        velistra::Element* e = fenetre->model().Trouver(nom.toStdString(), index);
        QWidget* w = fenetre->element(nom.toStdString(), index);
        QVERIFY(e && w);
        if (champ == "Caption")
            e->Caption = "09:00:00   09:30:00";
        else if (champ == "Visible")
            e->Visible = true;
        else if (champ == "Enabled")
            e->Enabled = false;
        else if (champ == "ForeColor")
            e->ForeColor = velistra::Rouge;
        else if (champ == "BackColor")
            e->BackColor = velistra::Jaune;
        else if (champ == "FillColor")
            e->FillColor = velistra::Rouge;
        else if (champ == "Height")
            e->Height = 1950;
        else if (champ == "BorderStyle")
            e->BorderStyle = 1;
        else if (champ == "Picture")
            e->Picture = "de6";
        else
            QFAIL(qPrintable("no such field: " + champ));
        fenetre->synchronize();

        if (champ == "Caption") {
            QCOMPARE(legende(w), "09:00:00   09:30:00");
        } else if (champ == "Visible") {
            QVERIFY(!w->isHidden());
        } else if (champ == "Enabled") {
            QVERIFY(!w->isEnabled());
        } else if (champ == "ForeColor") {
            QCOMPARE(w->palette().color(QPalette::WindowText), Rouge);
        } else if (champ == "BackColor") {
            QCOMPARE(w->grab().toImage().pixelColor(w->width() - 3, w->height() - 3), Jaune);
        } else if (champ == "FillColor") {
            QCOMPARE(centre(w), Rouge);
        } else if (champ == "Height") {
            QCOMPARE(w->height(), 130);
        } else if (champ == "BorderStyle") {
            QCOMPARE(w->grab().toImage().pixelColor(0, 0), Gris);
        } else if (champ == "Picture") {
            // Six: white pips down both sides of the face (centres at 8.5 and 23.5 of its
            // 32 units, rows 8.5, 16 and 23.5), its dark red face between them.
            const QImage image = seul(w);
            auto at = [&](double x, double y) {
                return image.pixelColor(int(x / 32 * image.width()), int(y / 32 * image.height()));
            };
            for (double x : {8.5, 23.5})
                for (double y : {8.5, 16.0, 23.5}) QCOMPARE(at(x, y), QColor(Qt::white));
            for (double y : {8.5, 16.0, 23.5}) QCOMPARE(at(16, y), QColor(168, 0, 0));
        }
    }
};

QTEST_MAIN(TestBoardPlay)
#include "tst_board_play.moc"
