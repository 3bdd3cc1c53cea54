// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The board window as assistive technology and the keyboard reach it: the names, roles,
// states and places Qt's accessibility gives of every element, the events of a change,
// and a game played with keys alone.
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAccessible>
#include <QApplication>
#include <QtTest>

#include "board/board_window.h"
#include "board/fonts.h"
#include "tests/fakes.h"

using namespace velistra::board;
using velistra::test::FakeSounds;

namespace {

QAccessibleInterface* accessible(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w);
}

// What a screen reader is told of one element besides its name and role.
struct Seen {
    bool visible = true;  // shown, with its frames
    bool enVue = true;    // and not cut off nor covered by a frame
    bool actif = true;
    QString description{};
    QRect place{};  // in the window, which stands at the screen's top-left corner
};

// Events raised while a test runs.
QList<QPair<QObject*, QAccessible::Event>> evenements;
QList<QAccessible::State> changements;
QList<QVariant> valeurs;

// Black and white dots along the top edge: the focus frame.
bool cadrePointille(const QImage& image) {
    QSet<QRgb> bord;
    for (int x = 0; x < image.width(); ++x) bord << image.pixel(x, 0);
    return bord.contains(qRgb(0, 0, 0)) && bord.contains(qRgb(255, 255, 255));
}

void espion(QAccessibleEvent* e) {
    evenements.append({e->object(), e->type()});
    if (e->type() == QAccessible::StateChanged)
        changements.append(static_cast<QAccessibleStateChangeEvent*>(e)->changedStates());
    if (e->type() == QAccessible::ValueChanged)
        valeurs.append(static_cast<QAccessibleValueChangeEvent*>(e)->value());
}

}  // namespace

Q_DECLARE_METATYPE(Seen)

class TestBoardAccess : public QObject {
    Q_OBJECT

    FakeSounds sons;
    std::unique_ptr<BoardWindow> fenetre;
    QList<double> tirages;

    QWidget* element(const QString& nom, int index = -1) {
        return fenetre->element(nom.toStdString(), index);
    }
    QString focus() {
        auto* v = dynamic_cast<ElementView*>(QApplication::focusWidget());
        if (!v) return QApplication::focusWidget() == fenetre.get() ? "window" : "none";
        const auto& d = v->row();
        return d.Index < 0 ? QString::fromUtf8(d.Nom)
                           : QStringLiteral("%1(%2)").arg(QString::fromUtf8(d.Nom)).arg(d.Index);
    }
    void touche(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), k, m);
    }
    // Tab until the focus is on `cible`; fails after a whole round.
    bool tabVers(const QString& cible) {
        for (int i = 0; i < 20 && focus() != cible; ++i) touche(Qt::Key_Tab);
        return focus() == cible;
    }
    // The next throw shows d0 on die 0 and d7 on die 7.
    void lancer(int d0, int d7) { tirages << (d0 - 0.5) / 6 << (d7 - 0.5) / 6; }
    void clic(const char* nom, int index = -1) {
        QTest::mouseClick(fenetre->element(nom, index), Qt::LeftButton);
    }

  private slots:
    void initTestCase() {
        QApplication::setApplicationDisplayName("Velistra multimédia");
        useBundledFonts();
        // Qt tells assistive technology of nothing until it knows one listens.
        QPlatformAccessibility* plateforme =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(plateforme);
        plateforme->setActive(true);
        QVERIFY(QAccessible::isActive());
    }

    void init() {
        sons = FakeSounds();
        tirages.clear();
        fenetre = std::make_unique<BoardWindow>(&sons);
        fenetre->platform().setTimeScale(0);
        fenetre->platform().setRandomSource([this] { return tirages.takeFirst(); });
        fenetre->show();
        QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
        sons.Oublier();
    }
    void cleanup() {
        QAccessible::installUpdateHandler(nullptr);
        fenetre.reset();
        evenements.clear();
        changements.clear();
        valeurs.clear();
    }

    // Each element's name, role and state, on the first screen, after a turn that ends on
    // a tax (player 1 to square 4), with the offer of square 3 shown, and with a card shown
    // under the help panel or beside it.
    void elementsAsAScreenReaderReadsThem_data() {
        QTest::addColumn<QString>("moment");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("nomLu");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<Seen>("vu");
        const auto row = [](const char* moment, const char* nom, int index, const char* lu,
                            QAccessible::Role role, const Seen& v = {}) {
            QTest::addRow("%s: %s(%d)", moment, nom, index)
                << QString(moment) << QString::fromUtf8(nom) << index << QString::fromUtf8(lu)
                << role << v;
        };
        using R = QAccessible::Role;
        const char* debut = "start";
        row(debut, "Frame_Dés", -1, "Joueur 1", R::Grouping, {.place = {96, 92, 409, 413}});
        // Its tooltip is for the mouse: a reader would say it after every message.
        row(debut, "Lab_Messages", -1, "Clic sur le dé", R::StatusBar,
            {.description = "",
             .place = {108, 228, 385, 57}});
        row(debut, "Label6", -1, "Jeu gratuit ! ", R::Paragraph);
        row(debut, "Label15", -1, "Connection à  jeu://velistra/ pour télécharger d'autres jeux !",
            R::Link, {.description = "jeu://velistra/", .place = {200, 460, 183, 37}});
        row(debut, "Frame_Position_Joueurs", -1, "Position des joueurs", R::List);
        row(debut, "Label1", 0, "Joueur 1 : Case Départ, à toi de jouer", R::ListItem);
        row(debut, "Label1", 1, "Joueur 2 : Case Départ", R::ListItem);
        row(debut, "Label1", 2, "Joueur 3 : Case Départ", R::ListItem, {.visible = false});
        row(debut, "Shape1", 40, "Couleur du joueur 1 : jaune", R::Graphic);
        // The digit on a legend's disc is the disc's, which says it: not told again.
        row(debut, "Label10", 43, "1", R::StaticText, {.visible = false});
        row(debut, "Frame3", -1, "Compte en banque joueurs", R::Grouping,
            {.description = "Comptes de chaque joueur"});
        row(debut, "Label4", 2, "Joueur 2 : 1000 Euro, 0 terrain", R::StaticText,
            {.place = {629, 44, 152, 25}});
        row(debut, "Frame_Tapis", -1, "Tapis", R::Grouping);
        row(debut, "Image_Tapis", 8, "Place 8 du tapis", R::Graphic, {.visible = false});
        row(debut, "Frame_Je_Paie", -1, "Je paie ", R::Grouping, {.visible = false});
        row(debut, "Imag_Distrib_B", 5, "Billet de 50 Euro", R::PushButton, {.visible = false});
        row(debut, "Cde_Aléatoires", -1, " Distribution aléatoire de       terrains aux joueurs",
            R::PushButton, {.description = "Permet d'accélérer la partie"});
        row(debut, "Ajouter_1_joueur", -1, "Ajouter 1 joueur", R::PushButton,
            {.place = {608, 520, 185, 21}});
        row(debut, "Command1", -1, "Aide", R::PushButton, {.description = "Aide"});
        row(debut, "IMAG_2_Dés", 0, "Dé 3", R::PushButton,
            {.description = "Clique dur les dés", .place = {132, 136, 57, 57}});
        row(debut, "IMAG_2_Dés", 7, "Dé 4", R::PushButton);
        row(debut, "IMAG_2_Dés", 5, "Dé 5", R::Graphic, {.visible = false});
        row(debut, "Label5", -1, "Velistra - V2-fr", R::StaticText);
        row(debut, "Bouton_Quitter", -1, "Quitter le jeu", R::PushButton,
            {.description = "Termine le jeu", .place = {757, 544, 36, 36}});
        row(debut, "Picture1", -1, "Globe", R::Graphic, {.visible = false});  // beside the link
        row(debut, "Label_Chance", -1, "Carte Chance", R::StaticText, {.visible = false});
        row(debut, "Shape1", 3, "Pion du joueur 1 sur Rue LECOURBE", R::Graphic,
            {.visible = false});
        row(debut, "Label10", 3, "Rue LECOURBE, sans propriétaire", R::StaticText,
            {.visible = false, .description = "Appartien à ce jouer"});

        const char* tour = "after a turn";
        row(tour, "Frame_Dés", -1, "Joueur 2", R::Grouping, {.place = {96, 92, 409, 205}});
        row(tour, "Lab_Messages", -1, "IMPÔT 200 Euro", R::StatusBar);
        row(tour, "Label6", -1, "Jeu gratuit ! ", R::Paragraph, {.enVue = false});
        row(tour, "Label15", -1, "Connection à  jeu://velistra/ pour télécharger d'autres jeux !",
            R::Link, {.enVue = false});
        row(tour, "Label1", 0, "Joueur 1 : IMPÔT revenu 200 Euro", R::ListItem);
        row(tour, "Label1", 1, "Joueur 2 : Case Départ, à toi de jouer", R::ListItem);
        row(tour, "Label4", 1, "Joueur 1 : 800 Euro, 0 terrain", R::StaticText);
        row(tour, "Shape1", 4, "Pion du joueur 1 sur IMPÔT revenu 200 Euro", R::Graphic);
        row(tour, "Shape1", 0, "Pion du joueur 2 sur Case Départ", R::Graphic);
        row(tour, "IMAG_2_Dés", 0, "Dé 1", R::PushButton);
        row(tour, "IMAG_2_Dés", 7, "Dé 3", R::PushButton);
        row(tour, "Cde_Aléatoires", -1, " Distribution aléatoire de       terrains aux joueurs",
            R::PushButton, {.visible = false});
        row(tour, "Ajouter_1_joueur", -1, "Ajouter 1 joueur", R::PushButton, {.actif = false});
        row(tour, "Frame_Je_Paie", -1, "Je paie ", R::Grouping, {.visible = false});

        const char* offre = "offer";
        row(offre, "Frame_Je_Paie", -1, "Achat du terrain ? Rue LECOURBE, 60 Euro", R::Grouping,
            {.description = "Clique sur les billets pour payer"});
        row(offre, "Label7", -1, " Rue LECOURBE", R::StaticText);
        row(offre, "Label8", -1, "Prix : 60 Euro", R::StaticText);
        row(offre, "Label_Acheter_Ou_Loyer", -1, "J'achète ?", R::StaticText);
        row(offre, "Label9", -1, "", R::StaticText);
        row(offre, "Imag_Distrib_B", 5, "Billet de 50 Euro", R::PushButton,
            {.place = {744, 364, 32, 32}});
        row(offre, "Imag_Distrib_B", 0, "Billet de 1 Euro", R::PushButton);
        row(offre, "Imag_Distrib_B", 8, "Billet de 500 Euro", R::PushButton);
        row(offre, "Shape1", 3, "Pion du joueur 1 sur Rue LECOURBE", R::Graphic);
        row(offre, "Label10", 3, "Rue LECOURBE, sans propriétaire", R::StaticText,
            {.visible = false});

        row("card under the help", "Label_Chance", -1, "Carte Chance : Allez en prison",
            R::StaticText, {.enVue = false, .description = "Cartes de chance"});
        row("card, help hidden", "Label_Chance", -1, "Carte Chance : Allez en prison",
            R::StaticText, {.place = {147, 380, 147, 93}});
    }
    void elementsAsAScreenReaderReadsThem() {
        QFETCH(QString, moment);
        QFETCH(QString, nom);
        QFETCH(int, index);
        QFETCH(QString, nomLu);
        QFETCH(QAccessible::Role, role);
        QFETCH(Seen, vu);
        if (moment == "after a turn" || moment == "offer") {
            if (moment == "after a turn")
                lancer(1, 3);
            else
                lancer(1, 2);
            clic("IMAG_2_Dés", 0);
        } else if (moment == "card under the help" || moment == "card, help hidden") {
            velistra::Form1& f = fenetre->model();
            f.Label_Chance.Caption = "Allez en prison";
            f.Label_Chance.Visible = true;
            if (moment.endsWith("hidden")) f.Frame_Dés.Height = 3075;
            fenetre->synchronize();
        } else if (moment != "start") {
            QFAIL(qPrintable("no such moment: " + moment));
        }

        QWidget* w = element(nom, index);
        QVERIFY(w);
        QAccessibleInterface* a = accessible(w);
        QVERIFY(a && a->isValid());
        QCOMPARE(a->text(QAccessible::Name), nomLu);
        QCOMPARE(a->role(), role);
        const QAccessible::State s = a->state();
        QCOMPARE(!s.invisible, vu.visible);
        QCOMPARE(!s.invisible && !s.offscreen, vu.visible && vu.enVue);
        QCOMPARE(!s.disabled, vu.actif);
        if (!vu.description.isNull()) QCOMPARE(a->text(QAccessible::Description), vu.description);
        if (vu.place.isValid()) QCOMPARE(a->rect(), vu.place);
        // What can be clicked can be pressed by assistive technology.
        const bool bouton = role == QAccessible::PushButton || role == QAccessible::Link;
        QCOMPARE(a->actionInterface() && a->actionInterface()->actionNames().contains(
                                             QAccessibleActionInterface::pressAction()),
                 bouton && vu.actif);
    }

    // Walking down from the window, as a screen reader does, reaches every element, and
    // none of them is the unnamed filler a plain widget would be.
    void everyElementIsReachedNamed() {
        QAccessibleInterface* racine = accessible(fenetre.get());
        QCOMPARE(racine->role(), QAccessible::Window);
        QCOMPARE(racine->text(QAccessible::Name), "Velistra multimédia");
        QSet<QObject*> atteints;
        QList<QAccessibleInterface*> a_voir{racine};
        while (!a_voir.isEmpty()) {
            QAccessibleInterface* i = a_voir.takeLast();
            for (int k = 0; k < i->childCount(); ++k) {
                QAccessibleInterface* enfant = i->child(k);
                QVERIFY(enfant && enfant->parent()->object() == i->object());
                atteints.insert(enfant->object());
                a_voir << enfant;
            }
        }
        int vues = 0;
        for (QWidget* w : fenetre->findChildren<QWidget*>()) {
            auto* v = dynamic_cast<ElementView*>(w);
            if (!v) continue;
            ++vues;
            const QString quoi = w->objectName();
            QVERIFY2(atteints.contains(w), qPrintable(quoi));
            QAccessibleInterface* a = accessible(w);
            QVERIFY2(a->role() != QAccessible::Client, qPrintable(quoi));
            // Only a label or frame without caption may be unnamed: the card labels, the
            // payment panel's payee.
            const bool texte = a->role() == QAccessible::StaticText;
            QVERIFY2(!a->text(QAccessible::Name).isEmpty() || texte, qPrintable(quoi));
        }
        QCOMPARE(vues, int(velistra::Disposition_Form1().size()));
    }

    // A die tells the face it shows as a value too.
    void dieFaceIsItsValue() {
        QAccessibleValueInterface* valeur = accessible(element("IMAG_2_Dés", 7))->valueInterface();
        QVERIFY(valeur);
        QCOMPARE(valeur->currentValue().toInt(), 4);
        QCOMPARE(valeur->minimumValue().toInt(), 1);
        QCOMPARE(valeur->maximumValue().toInt(), 6);
        QVERIFY(!accessible(element("Imag_Distrib_B", 2))->valueInterface());
    }

    // A change the rules make is told: a caption by its name, a shown or hidden element,
    // an enabled state, a die's face, a help line that the panel covers or uncovers.
    void changesAreAnnounced_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("champ");
        QTest::addColumn<QList<int>>("attendus");  // QAccessible::Event, in order
        using E = QAccessible::Event;
        QTest::newRow("message line")
            << "Lab_Messages" << -1 << "Caption" << QList<int>{E::NameChanged, E::TextUpdated};
        QTest::newRow("account") << "Label4" << 1 << "Caption" << QList<int>{E::NameChanged};
        QTest::newRow("mat") << "Frame_Tapis" << -1 << "Caption" << QList<int>{E::NameChanged};
        QTest::newRow("owner") << "Label10" << 6 << "Caption" << QList<int>{E::NameChanged};
        QTest::newRow("payment panel shown")
            << "Frame_Je_Paie" << -1 << "Visible" << QList<int>{E::ObjectShow, E::NameChanged};
        QTest::newRow("quick deal hidden")
            << "Cde_Aléatoires" << -1 << "Visible" << QList<int>{E::ObjectHide};
        QTest::newRow("die disabled")
            << "IMAG_2_Dés" << 0 << "Enabled" << QList<int>{E::StateChanged};
        QTest::newRow("die face") << "IMAG_2_Dés" << 7 << "Picture"
                                  << QList<int>{E::NameChanged, E::ValueChanged};
        QTest::newRow("token colour") << "Shape1" << 0 << "FillColor" << QList<int>{E::NameChanged};
        // Hidden too: a reader that keeps the states it was told reads it no more.
        QTest::newRow("help hidden")
            << "Label6" << -1 << "Height" << QList<int>{E::StateChanged, E::ObjectHide};
        QTest::newRow("no change") << "Label5" << -1 << "" << QList<int>{};
    }
    void changesAreAnnounced() {
        QFETCH(QString, nom);
        QFETCH(int, index);
        QFETCH(QString, champ);
        QFETCH(QList<int>, attendus);
        velistra::Form1& f = fenetre->model();
        velistra::Element* e = f.Trouver(nom.toStdString(), index);
        QVERIFY(e);
        QAccessible::installUpdateHandler(espion);
        if (champ == "Caption")
            e->Caption = "6";
        else if (champ == "Visible")
            e->Visible = !e->Visible;
        else if (champ == "Enabled")
            e->Enabled = false;
        else if (champ == "Picture")
            e->Picture = "de5";
        else if (champ == "FillColor")
            e->FillColor = velistra::Rouge;
        else if (champ == "Height")
            f.Frame_Dés.Height = 3075;  // the panel hides the help
        else if (!champ.isEmpty())      // empty: nothing changes
            QFAIL(qPrintable("no such field: " + champ));
        fenetre->synchronize();
        fenetre->synchronize();  // nothing more to tell

        QWidget* w = element(nom, index);
        QList<int> vus;
        for (const auto& [objet, type] : evenements)
            if (objet == w) vus << type;
        QCOMPARE(vus, attendus);
        if (champ == "Enabled") QVERIFY(changements.value(0).disabled);
        if (champ == "Height") QVERIFY(changements.value(0).offscreen);
        if (champ == "Picture") QCOMPARE(valeurs, QList<QVariant>{5});
        if (champ == "Caption")
            QCOMPARE(accessible(w)->text(QAccessible::Name).contains("6"), true);
    }

    // A turn tells the message line, the panel's caption and the position label.
    void aTurnIsAnnounced() {
        QAccessible::installUpdateHandler(espion);
        lancer(1, 3);
        clic("IMAG_2_Dés", 0);
        const auto nomme = [](QWidget* w) {
            return evenements.contains(
                qMakePair(static_cast<QObject*>(w), QAccessible::NameChanged));
        };
        QVERIFY(nomme(element("Lab_Messages")));
        QVERIFY(nomme(element("Frame_Dés")));
        QVERIFY(nomme(element("Label1", 0)));
        QVERIFY(nomme(element("Label4", 1)));
    }

    // The press action of assistive technology plays a turn, as a click.
    void pressActionPlaysATurn() {
        lancer(1, 2);
        accessible(element("IMAG_2_Dés", 7))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(accessible(element("Frame_Dés"))->text(QAccessible::Name), "Joueur 2");
        QCOMPARE(sons.immediats.mid(0, 2), (QStringList{"secouer.wav", "lancer.wav"}));
    }

    // From "Ajouter 1 joueur", Tab runs through the quick deal, "Aide", the two dice, the
    // link and the door, and round again; Shift+Tab the other way. Banknotes are left out
    // while no payment is due.
    void focusOrderAtStart() {
        const QStringList ordre{"Ajouter_1_joueur", "Cde_Aléatoires", "Command1",
                                "IMAG_2_Dés(0)",    "IMAG_2_Dés(7)",  "Label15",
                                "Bouton_Quitter"};
        QCOMPARE(focus(), ordre[0]);
        QVERIFY(accessible(element("Ajouter_1_joueur"))->state().focused);
        for (qsizetype i = 1; i <= ordre.size(); ++i) {
            touche(Qt::Key_Tab);
            QCOMPARE(focus(), ordre[i % ordre.size()]);
        }
        for (qsizetype i = ordre.size() - 1; i >= 0; --i) {
            touche(Qt::Key_Tab, Qt::ShiftModifier);
            QCOMPARE(focus(), ordre[i]);
        }
    }

    // With the offer shown, the banknotes come after the dice, row by row; the link is out
    // of the way since the turn hid the help.
    void focusReachesTheBanknotesOfAnOffer() {
        lancer(1, 2);
        clic("IMAG_2_Dés", 0);
        QVERIFY(tabVers("IMAG_2_Dés(7)"));
        QStringList vus;
        for (int i = 0; i < 10; ++i) {
            touche(Qt::Key_Tab);
            vus << focus();
        }
        QCOMPARE(vus, (QStringList{"Imag_Distrib_B(6)", "Imag_Distrib_B(7)", "Imag_Distrib_B(8)",
                                   "Imag_Distrib_B(3)", "Imag_Distrib_B(4)", "Imag_Distrib_B(5)",
                                   "Imag_Distrib_B(0)", "Imag_Distrib_B(1)", "Imag_Distrib_B(2)",
                                   "Bouton_Quitter"}));
    }

    // Space or Enter on a die plays a turn as a click does, the shake of the press first;
    // the focus is back on that die when the turn is over.
    void keyOnADiePlaysATurn_data() {
        QTest::addColumn<QString>("de");
        QTest::addColumn<Qt::Key>("cle");
        QTest::newRow("Space on die 0") << "IMAG_2_Dés(0)" << Qt::Key_Space;
        QTest::newRow("Enter on die 7") << "IMAG_2_Dés(7)" << Qt::Key_Return;
        QTest::newRow("keypad Enter on die 0") << "IMAG_2_Dés(0)" << Qt::Key_Enter;
    }
    void keyOnADiePlaysATurn() {
        QFETCH(QString, de);
        QFETCH(Qt::Key, cle);
        QVERIFY(tabVers(de));
        lancer(1, 3);
        touche(cle);
        QCOMPARE(sons.immediats.mid(0, 2), (QStringList{"secouer.wav", "lancer.wav"}));
        QCOMPARE(dynamic_cast<ElementView*>(element("Frame_Dés"))->caption(), "Joueur 2");
        QCOMPARE(dynamic_cast<ElementView*>(element("Label1", 0))->caption(),
                 " IMPÔT revenu 200 Euro");
        QCOMPARE(focus(), de);
    }

    // The account in words whatever the rules wrote; a caption of another shape is read as
    // it stands.
    void accountInWords_data() {
        QTest::addColumn<QString>("legende");
        QTest::addColumn<QString>("nom");
        QTest::newRow("several squares") << "1200 Euro P3" << "Joueur 2 : 1200 Euro, 3 terrains";
        QTest::newRow("in debt") << "-20 Euro P1" << "Joueur 2 : -20 Euro, 1 terrain";
        QTest::newRow("blanks around") << "  800 Euro P0 " << "Joueur 2 : 800 Euro, 0 terrain";
        QTest::newRow("another text") << " Faillite " << "Joueur 2 : Faillite";
        QTest::newRow("no amount") << "- Euro P1" << "Joueur 2 : - Euro P1";
        QTest::newRow("no count") << "800 Euro P" << "Joueur 2 : 800 Euro P";
        QTest::newRow("two blanks") << "800  Euro P1" << "Joueur 2 : 800  Euro P1";
        QTest::newRow("letters in the count") << "800 Euro P1x" << "Joueur 2 : 800 Euro P1x";
    }
    void accountInWords() {
        QFETCH(QString, legende);
        QFETCH(QString, nom);
        fenetre->model().Label4[2].Caption = legende.toStdString();
        fenetre->synchronize();
        QCOMPARE(accessible(element("Label4", 2))->text(QAccessible::Name), nom);
    }

    // A whole purchase with keys alone: a turn to square 3, then the notes of 50 and 10
    // for its 60 Euro. The focus goes back to a die for the next turn.
    void purchasePaidByKeysAlone() {
        lancer(1, 2);
        QVERIFY(tabVers("IMAG_2_Dés(0)"));
        touche(Qt::Key_Space);
        QVERIFY(element("Frame_Je_Paie")->isVisible());
        QVERIFY(tabVers("Imag_Distrib_B(5)"));
        touche(Qt::Key_Space);
        QCOMPARE(dynamic_cast<ElementView*>(element("Frame_Tapis"))->caption(), "Tapis 50 Euro");
        touche(Qt::Key_Tab, Qt::ShiftModifier);
        touche(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focus(), "Imag_Distrib_B(3)");
        touche(Qt::Key_Return);

        QAccessibleInterface* proprio = accessible(element("Label10", 3));
        QCOMPARE(proprio->text(QAccessible::Name), "Rue LECOURBE appartient au joueur 1");
        QVERIFY(!proprio->state().invisible);
        QCOMPARE(accessible(element("Label4", 1))->text(QAccessible::Name),
                 "Joueur 1 : 940 Euro, 1 terrain");
        QVERIFY(!element("Frame_Je_Paie")->isVisible());
        QCOMPARE(focus(), "IMAG_2_Dés(0)");
    }

    // The context-menu key, or Shift+F10, on a banknote does what the right button's press
    // does: it empties the mat, and lays nothing.
    void contextKeyOnABanknoteEmptiesTheMat_data() {
        QTest::addColumn<Qt::Key>("cle");
        QTest::addColumn<Qt::KeyboardModifiers>("avec");
        QTest::newRow("menu key") << Qt::Key_Menu << Qt::KeyboardModifiers();
        QTest::newRow("Shift+F10") << Qt::Key_F10 << Qt::KeyboardModifiers(Qt::ShiftModifier);
    }
    void contextKeyOnABanknoteEmptiesTheMat() {
        QFETCH(Qt::Key, cle);
        QFETCH(Qt::KeyboardModifiers, avec);
        lancer(1, 2);
        clic("IMAG_2_Dés", 0);
        clic("Imag_Distrib_B", 5);
        QVERIFY(tabVers("Imag_Distrib_B(4)"));
        touche(cle, avec);
        QCOMPARE(dynamic_cast<ElementView*>(element("Frame_Tapis"))->caption(), "Tapis 0");
        QVERIFY(element("Image_Tapis", 8)->isHidden());
        QVERIFY(element("Image_Tapis", 7)->isHidden());
    }

    // Space on the link does what its click does.
    void keyOnTheLinkFollowsIt() {
        int suivi = 0;
        auto* lien = dynamic_cast<LabelWidget*>(element("Label15"));
        lien->clicked = [&] { ++suivi; };
        QVERIFY(tabVers("Label15"));
        touche(Qt::Key_Space);
        QCOMPARE(suivi, 1);
    }

    // The element that the keyboard brought the focus to shows a dotted frame.
    void focusedElementShowsAFrame_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<int>("index");
        QTest::newRow("die") << "IMAG_2_Dés" << 0;
        QTest::newRow("door") << "Bouton_Quitter" << -1;
        QTest::newRow("link") << "Label15" << -1;
        QTest::newRow("quick deal button") << "Cde_Aléatoires" << -1;
        QTest::newRow("help button") << "Command1" << -1;
    }
    void focusedElementShowsAFrame() {
        QFETCH(QString, nom);
        QFETCH(int, index);
        QWidget* w = element(nom, index);
        const QImage sans = w->grab().toImage();
        QVERIFY(!cadrePointille(sans));
        QVERIFY(tabVers(index < 0 ? nom : QStringLiteral("%1(%2)").arg(nom).arg(index)));
        const QImage avec = w->grab().toImage();
        QVERIFY(avec != sans);
        QVERIFY(cadrePointille(avec));
    }

    // The focus is seen where it starts, before any key is pressed.
    void focusFrameFromTheFirstFrame() {
        QCOMPARE(focus(), "Ajouter_1_joueur");
        QVERIFY(cadrePointille(element("Ajouter_1_joueur")->grab().toImage()));
        QVERIFY(!cadrePointille(element("Cde_Aléatoires")->grab().toImage()));
    }

    // A rent says in one sentence what is due, to whom and by whom; an offer what is for
    // sale and its price.
    void paymentPanelTellsWhoPaysWhom() {
        fenetre->game().Proprio_Case[3] = 2;
        lancer(1, 2);  // player 1 to square 3, player 2's
        clic("IMAG_2_Dés", 0);
        const velistra::Form1& f = fenetre->model();
        QCOMPARE(QString::fromStdString(f.Label_Acheter_Ou_Loyer.Caption), "Je paie");
        const QString nom = accessible(element("Frame_Je_Paie"))->text(QAccessible::Name);
        QCOMPARE(nom,
                 QString::fromStdString(f.Label8.Caption) + " à payer au joueur 2 par le joueur 1");
        QVERIFY(nom.startsWith("Loyer : "));
    }

    // The position list marks whose turn it is, and tells when that changes.
    void currentPlayerIsSelected() {
        const auto choisi = [this](int i) {
            const QAccessible::State s = accessible(element("Label1", i))->state();
            return s.selectable && s.selected;
        };
        QVERIFY(choisi(0));
        QVERIFY(!choisi(1));
        QAccessible::installUpdateHandler(espion);
        lancer(1, 3);
        clic("IMAG_2_Dés", 0);
        QVERIFY(!choisi(0));
        QVERIFY(choisi(1));
        int dits = 0;
        for (int i = 0; i < evenements.size(); ++i)
            if (evenements[i].first == element("Label1", 1) &&
                evenements[i].second == QAccessible::StateChanged)
                ++dits;
        QVERIFY(dits >= 1);
        QVERIFY(std::any_of(changements.begin(), changements.end(),
                            [](const QAccessible::State& s) { return s.selected; }));
    }

    // A die rolls through a dozen faces: each is told once, with the face it shows at rest.
    void dieToldOnceWithItsFinalFace() {
        QAccessible::installUpdateHandler(espion);
        lancer(1, 3);
        clic("IMAG_2_Dés", 0);
        for (int i : {0, 7}) {
            int noms = 0;
            for (const auto& [objet, type] : evenements)
                if (objet == element("IMAG_2_Dés", i) && type == QAccessible::NameChanged) ++noms;
            QCOMPARE(noms, 1);
        }
        QList<int> faces;
        for (const QVariant& v : valeurs) faces << v.toInt();
        std::sort(faces.begin(), faces.end());
        QCOMPARE(faces, (QList<int>{1, 3}));
        QCOMPARE(accessible(element("IMAG_2_Dés", 0))->text(QAccessible::Name), "Dé 1");
    }

    // The message line is the game's status: its text is read, and its change told as a
    // text replaced, which screen readers speak without moving the focus.
    void messageLineReadAsStatus() {
        QAccessibleInterface* a = accessible(element("Lab_Messages"));
        QCOMPARE(a->role(), QAccessible::StatusBar);
        QVERIFY(a->textInterface());
        QCOMPARE(a->textInterface()->text(0, a->textInterface()->characterCount()),
                 "Clic sur le dé");
        QAccessible::installUpdateHandler(espion);
        lancer(1, 3);
        clic("IMAG_2_Dés", 0);
        QVERIFY(evenements.contains(
            qMakePair(static_cast<QObject*>(element("Lab_Messages")), QAccessible::TextUpdated)));
        QCOMPARE(a->textInterface()->text(0, a->textInterface()->characterCount()),
                 "IMPÔT 200 Euro");
    }
};

QTEST_MAIN(TestBoardAccess)
#include "tst_board_access.moc"
