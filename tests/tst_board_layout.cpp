// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The board window as built from its layout: every kind of element in every container,
// and the first screen that the load leaves.
#include <QApplication>
#include <QPushButton>

#include "board/board_window.h"
#include "board/fonts.h"
#include "tests/fakes.h"

using namespace velistra::board;
using velistra::test::FakeSounds;

namespace {

// Colours are compared by exact value, so these must match the layout's to the unit. Unqualified,
// the names mean these QColor constants; the rules' own colours of the same names are written
// velistra::Jaune and so on.
const QColor Vert(0, 192, 0), Jaune(255, 255, 0), Bleu(0, 0, 255), Rouge(255, 0, 0),
    VertPale(192, 255, 192), JauneClair(255, 255, 192), RougeFonce(192, 0, 0), Marine(0, 0, 128),
    Blanc(255, 255, 255), Noir(0, 0, 0);
const QColor Gris(128, 128, 128);  // outer line of a single border

// Functions rather than constants: the palette belongs to the application, which does not exist
// yet when the constants above are initialised.
QColor faceBouton() {
    return QApplication::palette().color(QPalette::Button);
}
QColor texteBouton() {
    return QApplication::palette().color(QPalette::ButtonText);
}

// What one element should look like; the defaults are those of most elements.
struct Expected {
    // Looked up with no index, so a container has to be an element that stands alone under its
    // name. The pointer is stored, not the text: give it a string literal.
    const char* conteneur = nullptr;  // the window
    QRect place{};                    // pixels, in the container
    // A default QColor is invalid, and an invalid colour makes the test skip its check instead of
    // expecting black.
    QColor fond{};                    // invalid: transparent, or a picture
    QColor texte{};                   // invalid: no text
    // Unlike the colours, these are compared even when left empty: a row that gives no bulle
    // requires that the element has no tooltip.
    QString legende{}, bulle{}, image{};
    int bord = 0;
    bool visible = true;
    // No row changes it. Qt counts a child of a disabled widget as disabled too, so this also says
    // that the containers are enabled.
    bool actif = true;
};

// A cast across to the element's interface, null for a widget that has none. The callers use the
// result at once, so the widget must be one of the board's elements.
ElementView* vue(QWidget* w) {
    return dynamic_cast<ElementView*>(w);
}

// A pixel where the element's own background shows: clear of text, border and children.
QColor fondAffiche(QWidget* w) {
    // grab() paints a widget even while it or its window is hidden, so colours can be checked
    // without showing anything. It paints the children too, hence the choice of pixel by kind
    // below.
    const QImage image = w->grab().toImage();
    // The corners of a disc's widget lie outside the circle; its centre is sure to be filled.
    if (dynamic_cast<DiscWidget*>(w)) return image.pixelColor(w->width() / 2, w->height() / 2);
    // Four pixels in from the bottom right corner is inside the frame's line: (181, 69) for a
    // frame of 185 x 73.
    if (dynamic_cast<FrameWidget*>(w)) return image.pixelColor(w->width() - 4, w->height() - 4);
    // A single border takes the outermost pixels, so the sample moves inwards: (142, 28) in a
    // bordered label of 145 x 31, against the very last pixel, (144, 30), without a border.
    const int marge = vue(w)->state().BorderStyle == 1 ? 3 : 1;
    return image.pixelColor(w->width() - marge, w->height() - marge);
}

}  // namespace

// Lets a test data column hold the type. It has to stand at global scope, after the whole struct
// and before the first addColumn or QFETCH that names it.
Q_DECLARE_METATYPE(Expected)

class TestBoardLayout : public QObject {
    Q_OBJECT

    FakeSounds sons;
    // Built on a pointer to the sounds, so it is declared after them: members are destroyed in
    // reverse order, and the window goes first.
    std::unique_ptr<BoardWindow> fenetre;

    // An index of -1 stands for an element that is not in an array. The name is passed as UTF-8,
    // which the accented ones need; the result is null when there is no such element.
    QWidget* element(const QString& nom, int index = -1) {
        return fenetre->element(nom.toStdString(), index);
    }

  private slots:
    // Runs before the first window is built, so that its text is measured and drawn with the
    // bundled fonts from the start.
    void initTestCase() { useBundledFonts(); }
    // Qt Test calls this before each row of data, not just each test function, so no row sees what
    // another changed. The _data functions run before it, while there is no window: they cannot
    // look elements up.
    void init() { fenetre = std::make_unique<BoardWindow>(&sons); }
    void cleanup() { fenetre.reset(); }

    // Each element is a widget of its container, with the layout's place, colours, text,
    // tooltip, picture and border, shown and enabled as the load leaves it.
    void elementsFollowTheLayout_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<int>("index");
        QTest::addColumn<Expected>("attendu");
        // Rows are named after the element and its index, such as "Shape1(5)" or "Frame3(-1)",
        // which is the name a failure reports.
        const auto row = [](const char* nom, int index, const Expected& a) {
            QTest::addRow("%s(%d)", nom, index) << QString::fromUtf8(nom) << index << a;
        };
        // Compared letter for letter with the layout's tooltip, as are the other texts of the
        // table, spaces included.
        const QString appartient = "Appartien à ce jouer";
        const QColor texteFenetre = QApplication::palette().color(QPalette::WindowText);

        // Token and owner markers over the board.
        row("Shape1", 5, {.place = {284, 48, 33, 33}, .fond = Jaune, .visible = false});
        // Hidden elements have their colours checked like the others, since the test paints them
        // itself.
        row("Shape1", 20, {.place = {524, 524, 33, 33}, .fond = Jaune, .visible = false});
        // No background is given for this one: it is transparent, and the token below shows around
        // the digit.
        row("Label10", 1,
            {.place = {108, 56, 9, 13},
             .texte = Blanc,
             .legende = "0",
             .bulle = appartient,
             .visible = false});
        row("Label10", 25,
            {.place = {316, 544, 9, 13},
             .texte = Rouge,
             .legende = "0",
             .bulle = appartient,
             .visible = false});
        // Index 0 has no tooltip, unlike the other Label10 rows of the board, and the empty
        // default makes the test insist on it.
        row("Label10", 0,
            {.place = {8, 60, 9, 13},
             .fond = faceBouton(),
             .texte = Noir,
             .legende = "0",
             .visible = false});
        row("Label10", 2,
            {.place = {160, 56, 9, 13},
             .fond = faceBouton(),
             .texte = Noir,
             .legende = "0",
             .bulle = appartient,
             .visible = false});

        // On the window.
        row("Frame3", -1,
            {.place = {608, 0, 185, 73},
             .fond = Vert,
             .texte = Jaune,
             .legende = "Compte en banque joueurs",
             .bulle = "Comptes de chaque joueur"});
        row("Frame_Tapis", -1,
            {.place = {608, 152, 185, 93},
             .fond = Vert,
             .texte = Jaune,
             .legende = "Tapis",
             .bulle = "La somme est-elle bonne ?"});
        row("Frame_Je_Paie", -1,
            {.place = {608, 248, 185, 229},
             .fond = Vert,
             .texte = Jaune,
             .legende = "Je paie ",
             .bulle = "Clique sur les billets pour payer",
             .visible = false});
        row("Cde_Aléatoires", -1,
            {.place = {608, 480, 185, 37},
             .fond = faceBouton(),
             .texte = texteBouton(),
             .legende = " Distribution aléatoire de       terrains aux joueurs",
             .bulle = "Permet d'accélérer la partie"});
        row("Ajouter_1_joueur", -1,
            {.place = {608, 520, 185, 21},
             .fond = faceBouton(),
             .texte = texteBouton(),
             .legende = "Ajouter 1 joueur",
             .bulle = "4 joueurs max"});
        row("Label5", -1,
            {.place = {608, 544, 145, 31},
             .fond = Vert,
             .texte = Jaune,
             .legende = "Velistra - V2-fr",
             .bulle = "Durée du jeu",
             .bord = 1});
        // Begins at 573 while Label5 ends at 544 + 31 = 575: the two share two rows of pixels, and
        // stackingOrder() settles that this one is on top.
        row("Label2", -1,
            {.place = {608, 573, 145, 19},
             .fond = Vert,
             .texte = VertPale,
             .legende = "Chronomètre",
             .bord = 1});
        row("Bouton_Quitter", -1,
            {.place = {757, 544, 36, 36}, .bulle = "Termine le jeu", .image = "porte", .bord = 1});
        row("Frame_Dés", -1,
            {.place = {96, 92, 409, 413}, .fond = VertPale, .texte = Noir, .legende = "Joueur 1"});
        // Lies wholly under Frame_Dés, which spans 96 to 505 across and 92 to 505 down. Both are
        // children of the window, so their stacking order decides which one is seen.
        row("Label_Chance", -1,
            {.place = {147, 380, 147, 93},
             .fond = JauneClair,
             .texte = texteFenetre,
             .bulle = "Cartes de chance",
             .bord = 1,
             .visible = false});
        row("Label_Caisse_C", -1,
            {.place = {307, 380, 147, 93},
             .fond = JauneClair,
             .texte = texteFenetre,
             .bulle = "Caisse de communauté",
             .bord = 1,
             .visible = false});
        // Indexes 1 to 6 are hidden images that hold the faces; 0 and 7, in the dice panel, are
        // the two dice the player sees, and they start on the same pictures as 3 and 4.
        row("IMAG_2_Dés", 3, {.place = {736, 80, 32, 32}, .image = "de3", .visible = false});
        row("IMAG_2_Dés", 4, {.place = {672, 120, 32, 32}, .image = "de4", .visible = false});

        // In the dice panel.
        const char* des = "Frame_Dés";
        // Places are relative to the container: (36, 44) in a panel at (96, 92) is (132, 136) on
        // the window.
        row("IMAG_2_Dés", 0,
            {.conteneur = des,
             .place = {36, 44, 57, 57},
             .bulle = "Clique dur les dés",
             .image = "de3"});
        // Starts at 88 while die 0 ends at 36 + 57 = 93, so the two pictures overlap by five
        // pixels, with die 0 above.
        row("IMAG_2_Dés", 7,
            {.conteneur = des,
             .place = {88, 44, 57, 57},
             .bulle = "Clique dur les dés",
             .image = "de4"});
        row("Frame_Position_Joueurs", -1,
            {.conteneur = des,
             .place = {188, 28, 193, 61},
             .fond = VertPale,
             .texte = RougeFonce,
             .legende = "Position des joueurs"});
        row("Command1", -1,
            {.conteneur = des,
             .place = {64, 107, 53, 27},
             .fond = VertPale,
             .texte = texteBouton(),
             .bulle = "Aide",
             .image = "aide"});
        row("Lab_Messages", -1,
            {.conteneur = des,
             .place = {12, 136, 385, 57},
             .fond = JauneClair,
             .texte = RougeFonce,
             .legende = "Clic sur le dé",
             .bulle = "Pas d'adresse de contact : voir la page jeu://velistra/",
             .bord = 1});
        row("Label6", -1,
            {.conteneur = des,
             .place = {160, 208, 89, 17},
             .fond = VertPale,
             .texte = Bleu,
             .legende = "Jeu gratuit ! "});
        // The 45 trailing spaces belong to the caption and are compared here;
        // helpTextsFitTheirLabels() trims them before it measures the text.
        row("Label11", -1,
            {.conteneur = des,
             .place = {16, 256, 374, 13},
             .fond = VertPale,
             .texte = texteFenetre,
             .legende = "Dialogues : SVOX Pico fr-FR." + QString(45, u' ')});
        row("Label12", -1,
            {.conteneur = des,
             .place = {88, 280, 235, 29},
             .fond = VertPale,
             .texte = texteFenetre,
             .legende = "Pour jouer une partie rapide, clique sur le bouton \" Distribution "
                        "aléatoire de terrains aux joueurs \"."});
        row("Label15", -1,
            {.conteneur = des,
             .place = {104, 368, 183, 37},
             .texte = Bleu,
             .legende = "Connection à  jeu://velistra/ pour télécharger d'autres jeux !",
             .bulle = "jeu://velistra/"});
        row("Picture2", -1,
            {.conteneur = des, .place = {296, 368, 37, 37}, .fond = VertPale, .image = "globe"});

        // The players' positions.
        const char* positions = "Frame_Position_Joueurs";
        row("Label1", 0,
            {.conteneur = positions,
             .place = {24, 20, 161, 16},
             .fond = VertPale,
             .texte = Marine,
             .legende = " Joueur 1 Case Départ",
             .bord = 1});
        // Label1 counts from 0, so index 3 is player 4; Label4, the accounts, counts from 1.
        row("Label1", 3,
            {.conteneur = positions,
             .place = {24, 80, 161, 16},
             .fond = VertPale,
             .texte = Marine,
             .legende = " Joueur 4 Case Départ",
             .visible = false});
        row("Shape1", 41, {.conteneur = positions, .place = {4, 40, 17, 18}, .fond = Bleu});
        // The digit is a transparent label laid over the disc of the row above, at the same left
        // edge and two pixels lower.
        row("Label10", 42,
            {.conteneur = positions, .place = {4, 42, 17, 13}, .texte = Jaune, .legende = "2"});

        // The accounts.
        row("Label4", 1,
            {.conteneur = "Frame3",
             .place = {21, 16, 152, 25},
             .fond = faceBouton(),
             .texte = texteBouton(),
             .legende = "1000 Euro P0",
             .bord = 1});
        // Three accounts below the first, 28 pixels apart: 16 + 3 x 28 = 100. Hidden because the
        // game opens with two players.
        row("Label4", 4,
            {.conteneur = "Frame3",
             .place = {21, 100, 152, 25},
             .fond = faceBouton(),
             .texte = texteBouton(),
             .legende = "1000 Euro P0",
             .bord = 1,
             .visible = false});
        row("Shape1", 47, {.conteneur = "Frame3", .place = {4, 104, 17, 18}, .fond = Rouge});
        row("Label10", 52,
            {.conteneur = "Frame3", .place = {4, 22, 17, 13}, .texte = Noir, .legende = "1"});
        // These indexes do not follow the players: 52 carries the "1" and 49 the "4".
        row("Label10", 49,
            {.conteneur = "Frame3", .place = {4, 106, 17, 13}, .texte = Jaune, .legende = "4"});

        // The payment mat.
        row("Image_Tapis", 8,
            {.conteneur = "Frame_Tapis",
             .place = {12, 20, 32, 32},
             .image = "billet",
             .visible = false});
        // The numbering does not start at the top left: slot 8 is there, at (12, 20), and slot 1
        // is to the right in the next row.
        row("Image_Tapis", 1,
            {.conteneur = "Frame_Tapis",
             .place = {144, 52, 32, 32},
             .image = "billet",
             .visible = false});

        // The payment panel.
        const char* paiement = "Frame_Je_Paie";
        row("Label7", -1,
            {.conteneur = paiement,
             .place = {4, 20, 177, 25},
             .fond = faceBouton(),
             .texte = Rouge,
             .legende = "Terrain",
             .bord = 1});
        row("Label8", -1,
            {.conteneur = paiement,
             .place = {4, 48, 177, 25},
             .fond = faceBouton(),
             .texte = texteBouton(),
             .legende = "Prix",
             .bord = 1});
        // Its caption is expected to be empty until the game has something to say in it.
        row("Label_Acheter_Ou_Loyer", -1,
            {.conteneur = paiement, .place = {12, 195, 73, 22}, .fond = Vert, .texte = Jaune});
        row("Imag_Distrib_B", 0,
            {.conteneur = paiement, .place = {16, 152, 32, 32}, .image = "billet0"});
        row("Imag_Distrib_B", 8,
            {.conteneur = paiement, .place = {136, 80, 32, 32}, .image = "billet8"});
    }
    void elementsFollowTheLayout() {
        QFETCH(QString, nom);
        QFETCH(int, index);
        QFETCH(Expected, attendu);

        QWidget* w = element(nom, index);
        // A failed check returns from the function, so nothing below works on a null widget.
        QVERIFY(w);
        // The cast gives both branches of the choice the same type, QWidget*.
        QCOMPARE(w->parentWidget(), attendu.conteneur ? element(attendu.conteneur)
                                                      : static_cast<QWidget*>(fenetre.get()));
        QCOMPARE(w->geometry(), attendu.place);
        QCOMPARE(vue(w)->caption(), attendu.legende);
        QCOMPARE(w->toolTip(), attendu.bulle);
        QCOMPARE(QString::fromStdString(vue(w)->state().Picture), attendu.image);
        // isVisible() would be false for everything, as the window is not shown. isHidden() tells
        // whether the element itself was hidden.
        QCOMPARE(w->isHidden(), !attendu.visible);
        QCOMPARE(w->isEnabled(), attendu.actif);
        // A button's face is drawn by the style: its colour is checked where the style takes it.
        const bool bouton = dynamic_cast<QPushButton*>(w);
        const QColor& fond = attendu.fond;
        if (fond.isValid() && bouton) QCOMPARE(w->palette().color(QPalette::Button), fond);
        if (fond.isValid() && !bouton) QCOMPARE(fondAffiche(w), fond);
        if (attendu.texte.isValid())
            QCOMPARE(w->palette().color(bouton ? QPalette::ButtonText : QPalette::WindowText),
                     attendu.texte);
        const QImage dessin = w->grab().toImage();
        const bool plat = dynamic_cast<LabelWidget*>(w) || dynamic_cast<PictureBoxWidget*>(w);
        // The top left pixel tells the border: grey with one, plain background without. Frames,
        // discs and buttons without a border are left out, since their corner need not show their
        // background.
        if (attendu.bord == 1)
            QCOMPARE(dessin.pixelColor(0, 0), Gris);
        else if (fond.isValid() && plat)
            QCOMPARE(dessin.pixelColor(0, 0), fond);
    }

    // An owner's number stays readable over a token of any colour, a street's white digit
    // over player 1's yellow as a utility's red one over player 4's red: the digit keeps
    // the layout's colour and gets an outline that stands out from the token.
    void ownerNumberReadableOverEveryToken_data() {
        QTest::addColumn<int>("carre");
        QTest::addColumn<int>("joueur");
        QTest::addColumn<QColor>("chiffre");
        // Eight rows: each of the four players' tokens under a white digit on square 1 and under a
        // red one on square 27.
        for (int p = 1; p <= 4; ++p) {
            QTest::addRow("street, player %d", p) << 1 << p << Blanc;
            QTest::addRow("utility, player %d", p) << 27 << p << Rouge;
        }
    }
    void ownerNumberReadableOverEveryToken() {
        QFETCH(int, carre);
        QFETCH(int, joueur);
        QFETCH(QColor, chiffre);
        // In the order of the players, so player p has jetons[p - 1].
        const velistra::Couleur jetons[] = {velistra::Jaune, velistra::Bleu, velistra::Vert_Vif,
                                            velistra::Rouge};
        const QColor jeton = qtColor(jetons[joueur - 1]);
        velistra::Form1& f = fenetre->model();
        f.Shape1[carre].Visible = true;
        f.Shape1[carre].FillColor = jetons[joueur - 1];
        // Changes to the model reach the widgets through synchronize(). This first call shows the
        // token alone; the digit comes with the second, so the two pictures differ by the digit
        // and its outline.
        fenetre->synchronize();
        QWidget* marque = element("Label10", carre);
        // Grabbed from the window, not from the label, so that the token underneath is in the
        // picture. The label's geometry can serve as the area because the window is its parent.
        const QImage avant = fenetre->grab(marque->geometry()).toImage();
        f.Label10[carre].Caption = std::to_string(joueur);
        f.Label10[carre].Visible = true;
        fenetre->synchronize();
        const QImage apres = fenetre->grab(marque->geometry()).toImage();

        // Brightness from 0 to 1: about 0.93 for pure yellow, 0.21 for red, 0.07 for blue. White
        // on yellow differs by just 0.07, well under the 0.5 asked for below, so there a dark
        // outline has to make the contrast.
        const auto luminance = [](QColor c) {
            return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
        };
        int contraste = 0;  // pixels of the token that now stand out from it
        // Counts pixels that had exactly the token's colour before, which leaves out the board
        // around the disc and its softened edge.
        for (int y = 0; y < avant.height(); ++y)
            for (int x = 0; x < avant.width(); ++x)
                if (avant.pixelColor(x, y) == jeton &&
                    std::abs(luminance(apres.pixelColor(x, y)) - luminance(jeton)) >= 0.5)
                    ++contraste;
        QVERIFY2(contraste >= 8, qPrintable(QString::number(contraste)));
        // Drawn alone, the digit shows its own colour.
        QImage seul(marque->size(), QImage::Format_ARGB32);
        // A new QImage holds arbitrary pixels, which could otherwise be counted as the digit's.
        seul.fill(Qt::transparent);
        // With DrawChildren as the one flag, the widget's background is not painted, and neither
        // the token nor the board gets into the picture.
        marque->render(&seul, {}, {}, QWidget::DrawChildren);
        int teinte = 0;
        // Exact matches only: the outline and the blended edges of the digit do not count, so a
        // few pixels are enough.
        for (int y = 0; y < seul.height(); ++y)
            for (int x = 0; x < seul.width(); ++x) teinte += seul.pixelColor(x, y) == chiffre;
        QVERIFY(teinte >= 3);
    }

    // The die faces 1 to 6 are hidden images of the pictures "de1" to "de6".
    void dieFacesHoldTheirPictures() {
        for (int f = 1; f <= 6; ++f) {
            QWidget* face = element("IMAG_2_Dés", f);
            QVERIFY(face && face->isHidden());
            QCOMPARE(vue(face)->state().Picture, "de" + std::to_string(f));
        }
    }

    // Windowed elements lie above the plain ones of their container; later rows above earlier.
    void stackingOrder() {
        // Qt keeps child widgets in stacking order, the topmost last. Both must have the same
        // parent: indexOf() gives -1 for a stranger, which would pass as lying below.
        const auto au_dessus = [](QWidget* haut, QWidget* bas) {
            const auto enfants = haut->parentWidget()->children();
            return enfants.indexOf(haut) > enfants.indexOf(bas);
        };
        QVERIFY(au_dessus(element("Frame_Dés"), element("Label_Chance")));
        QVERIFY(au_dessus(element("Frame_Dés"), element("Label_Caisse_C")));
        QVERIFY(au_dessus(element("Frame3"), element("IMAG_2_Dés", 1)));
        // The two dice overlap, so here the order can be seen on screen.
        QVERIFY(au_dessus(element("IMAG_2_Dés", 0), element("IMAG_2_Dés", 7)));
        QVERIFY(au_dessus(element("Label2"), element("Label5")));
        QVERIFY(au_dessus(element("Label10", 5), element("Shape1", 5)));
        // On the board a digit and its token share an index; in the two legends they do not, as
        // with 43 over 40 here and 49 over 47 next.
        QVERIFY(au_dessus(element("Label10", 43), element("Shape1", 40)));
        QVERIFY(au_dessus(element("Label10", 49), element("Shape1", 47)));
        // These two do not touch, as the button ends at 107 + 27 = 134 and the message line starts
        // at 136: the order is checked for the rule, not for a visible effect.
        QVERIFY(au_dessus(element("Command1"), element("Lab_Messages")));
    }

    // The model answers every element by name and index, and nothing else.
    void modelFindsElementsByName_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("existe");
        QTest::newRow("single") << "Frame_Dés" << -1 << true;
        // An index of 0 is not the same as none: a single element answers to -1 alone, and an
        // array does not answer to it.
        QTest::newRow("single with an index") << "Frame_Dés" << 0 << false;
        QTest::newRow("array without index") << "Shape1" << -1 << false;
        QTest::newRow("last legend disc") << "Shape1" << 47 << true;
        QTest::newRow("past the discs") << "Shape1" << 48 << false;
        QTest::newRow("legend number 44") << "Label10" << 44 << true;
        // The indexes of Label10 have gaps: 44 and 52 exist, 45 and 47 do not. Code that walks the
        // array must allow for null.
        QTest::newRow("no Label10 45") << "Label10" << 45 << false;
        QTest::newRow("no Label10 47") << "Label10" << 47 << false;
        QTest::newRow("legend number 52") << "Label10" << 52 << true;
        // The accounts and the mat slots are numbered from 1, so index 0 finds nothing.
        QTest::newRow("no account 0") << "Label4" << 0 << false;
        QTest::newRow("account 4") << "Label4" << 4 << true;
        QTest::newRow("no mat slot 0") << "Image_Tapis" << 0 << false;
        QTest::newRow("unknown") << "Label99" << -1 << false;
    }
    void modelFindsElementsByName() {
        QFETCH(QString, nom);
        QFETCH(int, index);
        QFETCH(bool, existe);
        // The model and the window are asked separately and must agree, or a rule could change an
        // element that has no widget.
        QCOMPARE(fenetre->model().Trouver(nom.toStdString(), index) != nullptr, existe);
        QCOMPARE(element(nom, index) != nullptr, existe);
    }

    // What tests and the bench click from outside: the centre the layout computes must be the
    // widget's own, frames' offsets included.
    void centreInWindowIsTheWidgets_data() {
        QTest::addColumn<QString>("nom");
        QTest::newRow("on the window") << "Bouton_Quitter";
        QTest::newRow("the link, in a frame") << "Label15";
        QTest::newRow("first account, in a frame") << "Label4";
        QTest::newRow("first banknote of the payment panel") << "Imag_Distrib_B";
    }
    void centreInWindowIsTheWidgets() {
        QFETCH(QString, nom);
        // The answer is in twips and takes no index: for an array it is the centre of its first
        // element.
        const velistra::Point_Twips t = velistra::Centre_Dans_Form1(nom.toUtf8().constData());
        QWidget* w = nullptr;
        // Finds that same first element by trying -1, then 0 upwards. Label4 has neither, so the
        // search stops at 1; Imag_Distrib_B stops at 0.
        for (int i = -1; !w && i < 60; ++i) w = element(nom, i);
        QVERIFY(w);
        const QPoint attendu = w->mapTo(fenetre.get(), w->rect().center());
        // One pixel of tolerance, because QRect::center() rounds down: for the 36 pixel wide door
        // it gives 17, where half the width is 18.
        QVERIFY2(qAbs(t.X / velistra::common::Scale::TwipsPerPixel - attendu.x()) <= 1 &&
                     qAbs(t.Y / velistra::common::Scale::TwipsPerPixel - attendu.y()) <= 1,
                 qPrintable(QStringLiteral("%1,%2 against %3,%4")
                                .arg(t.X / velistra::common::Scale::TwipsPerPixel)
                                .arg(t.Y / velistra::common::Scale::TwipsPerPixel)
                                .arg(attendu.x())
                                .arg(attendu.y())));
    }

    // The first screen: no token, no owner, player 1 to throw, two accounts, no payment.
    void firstScreen() {
        // Indexes 0 to 39 are the squares of the board; the higher ones belong to the legends,
        // whose discs and digits are not checked here.
        for (int s = 0; s <= 39; ++s) {
            QVERIFY2(element("Shape1", s)->isHidden(), qPrintable(QString::number(s)));
            QVERIFY2(element("Label10", s)->isHidden(), qPrintable(QString::number(s)));
            QCOMPARE(vue(element("Label10", s))->caption(), "0");
        }
        QCOMPARE(vue(element("Frame_Dés"))->caption(), "Joueur 1");
        QCOMPARE(vue(element("Lab_Messages"))->caption(), "Clic sur le dé");
        for (int p : {1, 2}) {
            QVERIFY(!element("Label4", p)->isHidden());
            QCOMPARE(vue(element("Label4", p))->caption(), "1000 Euro P0");
        }
        for (int p : {3, 4}) {
            QVERIFY(element("Label4", p)->isHidden());
            // The same player is p in the accounts and p - 1 in the list of positions.
            QVERIFY(element("Label1", p - 1)->isHidden());
        }
        QVERIFY(element("Frame_Je_Paie")->isHidden());
        // value() gives an empty text when no sound was played, so the comparison fails cleanly
        // instead of reading past the end.
        QCOMPARE(sons.immediats.value(0), "bonjour.wav");
    }

    // Every help line fits whole in its label: nothing is cut at the label's height.
    void helpTextsFitTheirLabels_data() {
        QTest::addColumn<QString>("nom");
        for (const char* n : {"Label6", "Label3", "Label11", "Label12", "Label13", "Label14",
                              "Label15", "Lab_Messages"})
            QTest::newRow(n) << QString::fromUtf8(n);
    }
    void helpTextsFitTheirLabels() {
        QFETCH(QString, nom);
        QWidget* w = element(nom);
        // The text is wrapped at the label's real width in a box 1000 pixels high, tall enough not
        // to limit it; the height that comes back is what the text needs.
        const QRect texte = QFontMetrics(w->font()).boundingRect(QRect(0, 0, w->width(), 1000),
                                                                 Qt::AlignTop | Qt::TextWordWrap,
                                                                 vue(w)->caption().trimmed());
        QVERIFY2(texte.height() <= w->height(),
                 qPrintable(QStringLiteral("%1 > %2").arg(texte.height()).arg(w->height())));
    }

    // The window fills the screen, from its top-left corner, before it is shown.
    void windowTakesTheScreen() {
        QVERIFY(!fenetre->isVisible());
        // Checked before show(), so the size comes from the window's own construction and not from
        // a window manager.
        QCOMPARE(fenetre->geometry(), fenetre->screen()->geometry());
    }

    // Keyboard focus starts on "Ajouter 1 joueur"; the tab key leads to the quick deal.
    void focusAndTabOrder() {
        fenetre->show();
        // Qt reports no focus widget until the window is active, so the checks have to wait for
        // it.
        QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
        QCOMPARE(QApplication::focusWidget(), element("Ajouter_1_joueur"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), element("Cde_Aléatoires"));
    }

    // A normal window with no frame, asking for the full screen, with the game's caption and
    // icon (a utility window is listed nowhere).
    void windowLook() {
        QVERIFY(fenetre->windowFlags().testFlag(Qt::FramelessWindowHint));
        // windowType() looks at the type bits alone, so the frameless hint tested above does not
        // disturb the comparison.
        QCOMPARE(fenetre->windowType(), Qt::Window);
        QVERIFY(fenetre->windowState().testFlag(Qt::WindowFullScreen));
        QCOMPARE(fenetre->windowTitle(), "Velistra multimédia");
        // Both once the first frame is shown.
        fenetre->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
        // The icon may arrive a little after the window is exposed, so the check is repeated while
        // events are handled, until it holds or times out.
        QTRY_VERIFY(!fenetre->windowIcon().isNull());
        // BitmapCursor means that the link has a pointer made from a picture, not one of the
        // system's shapes.
        QVERIFY(element("Label15")->cursor().shape() == Qt::BitmapCursor);
    }
};

// Creates the QApplication before the test object, which the widgets and the palette need.
QTEST_MAIN(TestBoardLayout)
#include "tst_board_layout.moc"
