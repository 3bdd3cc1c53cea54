// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The board window's layout, element by element. Rows of one container are listed
// bottom to top: a later row is drawn above an earlier one.
#include "rules/layout.h"

#include <array>
#include <string_view>

namespace velistra {

namespace {

// Builds the start state and place of the window's elements as one constant table, computed at
// compile time. Small builder functions fill in what a family of elements shares, and their
// arguments supply the rest. Square data comes from Reperes, the other rows are written out in
// Autres, and both end up in Table. Form1's constructor reads Table through Disposition_Form1 and
// matches rows by name and index, while Centre_Dans_Form1 follows container names in it to turn a
// local position into a window position.
constexpr Police Defaut{};
// A font names just what differs from Police's own defaults, so a change to those defaults reaches
// this one's size and face too.
constexpr Police Gras_825{.Gras = true};
constexpr Police Gras_975{.Points = 9.75, .Gras = true};
constexpr Police Gras_12{.Points = 12, .Gras = true};
constexpr Police Gras_18{.Points = 18, .Gras = true};
constexpr Police Arial_975{.Nom = "Arial", .Points = 9.75};
constexpr Police Arial_975_Gras{.Nom = "Arial", .Points = 9.75, .Gras = true};
constexpr Police Souligne_825{.Souligne = true};

// The game's own pages, served offline by the web program; there is no contact address.
constexpr const char* Site = "jeu://velistra/";
constexpr const char* Courriel = "Pas d'adresse de contact : voir la page jeu://velistra/";
constexpr const char* Bulle_Proprio = "Appartien à ce jouer";
constexpr const char* Bulle_Des = "Clique dur les dés";

// What the owner marker of a square looks like.
enum class Genre_Marque { Rue, Service, Service_Gauche, Aucune };

// Where the two markers of one square go. Both are placed straight on the window, not inside a
// frame, so the coordinates are window twips.
struct Repere {
    int Jeton_Left, Jeton_Top;
    int Proprio_Left, Proprio_Top;
    // Decides the owner marker's colour, alignment and whether it shows at the start; see the
    // switch in Proprio.
    Genre_Marque Marque;
    // Independent of Marque: square 16 is a Rue without a tooltip, square 2 is Aucune with one.
    bool Bulle;  // owner marker has a tooltip
};

// The row number is the square number, the same one that Pos_Joueur and Proprio_Case use, so rows
// cannot be reordered. A missing row would still compile: the last squares would get zeros, which
// means the window's top left corner and the marker Rue.
constexpr std::array<Repere, 40> Reperes = {{
    {660, 660, 120, 900, Genre_Marque::Aucune, false},  // 0
    {1260, 720, 1620, 840, Genre_Marque::Rue, true},
    {2040, 720, 2400, 840, Genre_Marque::Aucune, true},
    {2760, 720, 3120, 840, Genre_Marque::Rue, true},
    {3540, 720, 3900, 840, Genre_Marque::Aucune, false},
    {4260, 720, 4200, 30, Genre_Marque::Service, true},  // 5
    {5040, 720, 5340, 840, Genre_Marque::Rue, true},
    {5760, 720, 6120, 840, Genre_Marque::Aucune, true},
    {6480, 720, 6840, 840, Genre_Marque::Rue, true},
    {7260, 720, 7620, 840, Genre_Marque::Rue, true},
    {7920, 660, 8760, 120, Genre_Marque::Aucune, false},  // 10
    {7680, 1260, 7920, 1560, Genre_Marque::Rue, true},
    {7680, 1980, 8160, 2400, Genre_Marque::Service, true},
    {7680, 2700, 7860, 3120, Genre_Marque::Rue, true},
    {7680, 3480, 7860, 3840, Genre_Marque::Rue, true},
    {7680, 4200, 8680, 4200, Genre_Marque::Service, true},  // 15
    {7680, 4980, 7920, 5280, Genre_Marque::Rue, false},
    {7680, 5700, 7920, 6120, Genre_Marque::Aucune, true},
    {7680, 6480, 7920, 6840, Genre_Marque::Rue, true},
    {7680, 7200, 7920, 7560, Genre_Marque::Rue, true},
    {7860, 7860, 8760, 7920, Genre_Marque::Aucune, false},  // 20
    {7200, 7680, 7680, 7860, Genre_Marque::Rue, true},
    {6480, 7680, 6840, 7860, Genre_Marque::Aucune, true},
    {5760, 7680, 6120, 7860, Genre_Marque::Rue, true},
    {5040, 7680, 5400, 7860, Genre_Marque::Rue, true},
    {4320, 7680, 4740, 8160, Genre_Marque::Service_Gauche, true},  // 25
    {3600, 7680, 3960, 7860, Genre_Marque::Rue, true},
    {2760, 7680, 3120, 7860, Genre_Marque::Service, true},
    {2040, 7680, 2400, 7860, Genre_Marque::Rue, true},
    {1200, 7680, 1680, 7860, Genre_Marque::Rue, true},
    {480, 8280, 240, 8640, Genre_Marque::Aucune, true},  // 30
    {720, 7260, 960, 7080, Genre_Marque::Rue, true},
    {720, 6540, 960, 6360, Genre_Marque::Rue, true},
    {720, 5760, 120, 6000, Genre_Marque::Aucune, false},
    {720, 4980, 960, 5400, Genre_Marque::Rue, true},
    {720, 4260, 120, 4680, Genre_Marque::Service, true},  // 35
    {720, 3480, 960, 3840, Genre_Marque::Aucune, true},
    {720, 2760, 960, 3180, Genre_Marque::Rue, true},
    {720, 1980, 1020, 2460, Genre_Marque::Aucune, true},
    {720, 1260, 960, 1680, Genre_Marque::Rue, true},
}};

// The disc of square i. The rules show a player's place through these discs: leaving a square
// means hiding Shape1 at the old position, as Maj_Cpt and Deplacer_Pion do.
constexpr Disposition Jeton(int i) {
    // Table is computed by the compiler, so an index past 39 stops the build instead of reading
    // beyond the array.
    const Repere& r = Reperes[i];
    const int cote = i == 20 ? 500 : 495;  // the palm-tree corner is a little larger
    return {.Nom = "Shape1",
            .Index = i,
            .Genre = Genre::Disque,
            .Conteneur = nullptr,
            .Left = r.Jeton_Left,
            .Top = r.Jeton_Top,
            .Width = cote,
            .Height = cote,
            .BorderColor = Noir,
            .FillColor = Jaune};
}

// The owner marker of square i, which the rules hide when the square loses its owner, as in a
// bankruptcy.
constexpr Disposition Proprio(int i) {
    const Repere& r = Reperes[i];
    Disposition d{.Nom = "Label10",
                  .Index = i,
                  .Genre = Genre::Etiquette,
                  .Conteneur = nullptr,
                  .Left = r.Proprio_Left,
                  .Top = r.Proprio_Top,
                  .Width = 135,
                  .Height = 195,
                  .Caption = "4",
                  .ToolTipText = r.Bulle ? Bulle_Proprio : ""};
    // The three kinds that can be bought share one branch: Rue is white, the two Service kinds are
    // red. Service_Gauche differs from Service by its left alignment alone, and square 25 is the
    // one that uses it.
    switch (r.Marque) {
        case Genre_Marque::Rue:
        case Genre_Marque::Service:
        case Genre_Marque::Service_Gauche:
            d.ForeColor = r.Marque == Genre_Marque::Rue ? Blanc : Rouge;
            d.Transparent = true;
            d.Alignement =
                r.Marque == Genre_Marque::Service_Gauche ? Alignement::Gauche : Alignement::Centre;
            break;
        case Genre_Marque::Aucune:  // squares that cannot be bought
            d.ForeColor = Noir;
            // The row is kept although hidden, so Label10 has an element for each square number
            // and the loops over squares need no special case.
            d.Visible = false;
            break;
    }
    return d;
}

// A small picture of face f, in two rows of three on the window. It shares its name with the two
// dice of the panel, which take indices 0 and 7 and so leave 1 to 6 to the faces.
constexpr Disposition Face(int f, int left, int top) {
    // The empty first entry lets the face number be the index directly: face 4 gives de4.
    constexpr const char* Faces[] = {"", "de1", "de2", "de3", "de4", "de5", "de6"};
    return {.Nom = "IMAG_2_Dés",
            .Index = f,
            .Genre = Genre::Image,
            .Conteneur = nullptr,
            .Left = left,
            .Top = top,
            .Width = 480,
            .Height = 480,
            .Picture = Faces[f],
            .Visible = false};
}

// One of the two large dice of the panel. At 855 wide, the die at 540 ends at 1395, which is 75
// twips over the one at 1320; the die listed later lies on top.
constexpr Disposition De(int i, int left, const char* face) {
    return {.Nom = "IMAG_2_Dés",
            .Index = i,
            .Genre = Genre::Image,
            .Conteneur = "Frame_Dés",
            .Left = left,
            .Top = 660,
            .Width = 855,
            .Height = 855,
            .ToolTipText = Bulle_Des,
            .Picture = face,
            .Stretch = true};
}

constexpr Disposition Ligne_Aide(const char* nom, int left, int top, int width, int height,
                                 Couleur texte, Police police, const char* caption) {
    // Index -1 sends Form1::Trouver to its table of single elements. With 0 the name would not be
    // found, and the constructor would drop the row.
    return {.Nom = nom,
            .Index = -1,
            .Genre = Genre::Etiquette,
            .Conteneur = "Frame_Dés",
            .Left = left,
            .Top = top,
            .Width = width,
            .Height = height,
            .BackColor = Vert_Pale,
            .ForeColor = texte,
            .Police = police,
            .Caption = caption};
}

// The two globes frame Label15, which starts at the same height: the left one ends at 960 + 560 =
// 1520, before the label's 1560, and the right one starts at 4440, after the label's end at 4305.
constexpr Disposition Globe(const char* nom, int left) {
    return {.Nom = nom,
            .Index = -1,
            .Genre = Genre::Boite_Image,
            .Conteneur = "Frame_Dés",
            .Left = left,
            .Top = 5520,
            .Width = 560,
            .Height = 560,
            .BackColor = Vert_Pale,
            .Picture = "globe"};
}

constexpr Disposition Position(int i) {
    constexpr const char* Textes[] = {" Joueur 1 Case Départ", " Joueur 2 Case Départ",
                                      " Joueur 3 Case Départ", " Joueur 4 Case Départ"};
    return {.Nom = "Label1",
            .Index = i,
            .Genre = Genre::Etiquette,
            .Conteneur = "Frame_Position_Joueurs",
            .Left = 360,
            .Top = 300 + 300 * i,
            .Width = 2415,
            .Height = 240,
            .BackColor = Vert_Pale,
            .ForeColor = Marine,
            .BorderStyle = i == 0 ? 1 : 0,  // player 1 plays first
            .Police = Gras_825,
            .Caption = Textes[i],
            .Visible = i < 2};
}

constexpr Disposition Compte(int p) {
    // The starting caption has the same form as Texte_Compte, cash then number of squares, so the
    // first recount by Compter_Terrains changes the figures and not the look.
    return {.Nom = "Label4",
            .Index = p,
            .Genre = Genre::Etiquette,
            .Conteneur = "Frame3",
            .Left = 315,
            .Top = 240 + 420 * (p - 1),
            .Width = 2280,
            .Height = 375,
            .BorderStyle = 1,
            .Police = Gras_12,
            .Caption = "1000 Euro P0",
            .Visible = p <= 2};
}

// A player's coloured disc beside a line of text. These use Shape1 from 40 up, after the forty
// squares, so a loop over the discs of the squares must stop at 39.
constexpr Disposition Disque_Legende(int i, const char* cadre, int top, int height, Couleur fond,
                                     Couleur contour = Noir) {
    return {.Nom = "Shape1",
            .Index = i,
            .Genre = Genre::Disque,
            .Conteneur = cadre,
            .Left = 60,
            .Top = top,
            .Width = 255,
            .Height = height,
            .BorderColor = contour,
            .FillColor = fond};
}

// The digit laid over a legend disc. It has the disc's left edge and width and sits 30 twips
// lower. Its index is not the disc's: among the positions, disc 40 goes with digit 43, 41 with 42,
// 42 with 41 and 43 with 40. In the accounts, three digits, 44, 48 and 52, lie on the same spot
// for player 1.
constexpr Disposition Chiffre_Legende(int i, const char* cadre, int top, const char* chiffre,
                                      Couleur texte) {
    // Transparent lets the disc show through, and the digit must be listed after its disc to be
    // drawn over it.
    return {.Nom = "Label10",
            .Index = i,
            .Genre = Genre::Etiquette,
            .Conteneur = cadre,
            .Left = 60,
            .Top = top,
            .Width = 255,
            .Height = 195,
            .ForeColor = texte,
            .Transparent = true,
            .Alignement = Alignement::Centre,
            .Caption = chiffre};
}

// A place for a banknote on the mat, hidden at the start. Slots are numbered backwards: slot 8 is
// at the top left (180, 300), slot 5 ends the top row at (2160, 300), slot 4 opens the bottom row
// at (180, 780) and slot 1 is last at (2160, 780).
constexpr Disposition Case_Tapis(int i) {
    const int k = 8 - i;  // slot 8 first, along the top row then the bottom row
    return {.Nom = "Image_Tapis",
            .Index = i,
            .Genre = Genre::Image,
            .Conteneur = "Frame_Tapis",
            .Left = 180 + 660 * (k % 4),
            .Top = 300 + 480 * (k / 4),
            .Width = 480,
            .Height = 480,
            .Picture = "billet",
            .Visible = false};
}

// Banknote i of the payment panel, three to a row. The index is also the one of Valeur_Billet, so
// the order here and there must agree. Note 0, worth 1, is at (240, 2280), note 4, worth 20, at
// (1140, 1740), and note 8, worth 500, at (2040, 1200).
constexpr Disposition Billet(int i) {
    constexpr const char* Images[] = {"billet0", "billet1", "billet2", "billet3", "billet4",
                                      "billet5", "billet6", "billet7", "billet8"};
    return {.Nom = "Imag_Distrib_B",
            .Index = i,
            .Genre = Genre::Image,
            .Conteneur = "Frame_Je_Paie",
            .Left = 240 + 900 * (i % 3),
            .Top = 2280 - 540 * (i / 3),  // small notes at the bottom
            .Width = 480,
            .Height = 480,
            .Picture = Images[i]};
}

// The two labels on the line under the banknotes: the lowest row of notes ends at 2280 + 480 =
// 2760, and this line starts at 2925.
constexpr Disposition Paiement(const char* nom, int left, int width) {
    return {.Nom = nom,
            .Index = -1,
            .Genre = Genre::Etiquette,
            .Conteneur = "Frame_Je_Paie",
            .Left = left,
            .Top = 2925,
            .Width = width,
            .Height = 330,
            .BackColor = Vert_Fond,
            .ForeColor = Jaune,
            .Alignement = Alignement::Centre,
            .Police = Gras_975};
}

// A drawn card's label, hidden until a card is drawn. The height given here is the one it grows
// to: Grandir reads it from the element, then counts up from 1 to it. The two cards stand side by
// side, the first ending at 2200 + 2200 = 4400 and the second starting at 4600.
constexpr Disposition Carte(const char* nom, int left, const char* bulle) {
    return {.Nom = nom,
            .Index = -1,
            .Genre = Genre::Etiquette,
            .Conteneur = nullptr,
            .Left = left,
            .Top = 5700,
            .Width = 2200,
            .Height = 1395,
            .BackColor = Jaune_Clair,
            .ForeColor = Systeme_Texte_Fenetre,
            .BorderStyle = 1,
            .Alignement = Alignement::Centre,
            .Police = Arial_975_Gras,
            .ToolTipText = bulle,
            .Visible = false};
}

// A panel of the right-hand column. The tops are fixed numbers, not computed from the panel above:
// the mat ends at 2280 + 1395 = 3675 and the payment panel starts at 3720, ends at 7155 and is
// followed by the first button at 7200. A change of height therefore means moving what lies below
// by hand.
constexpr Disposition Cadre_Droite(const char* nom, int top, int height, Police police,
                                   const char* caption, const char* bulle, bool visible) {
    return {.Nom = nom,
            .Index = -1,
            .Genre = Genre::Cadre,
            .Conteneur = nullptr,
            .Left = 9120,
            .Top = top,
            .Width = 2775,
            .Height = height,
            .BackColor = Vert_Fond,
            .ForeColor = Jaune,
            .Police = police,
            .Caption = caption,
            .ToolTipText = bulle,
            .Visible = visible};
}

// Same left edge and width as the panels above, with the same gap of 45 twips: the first button
// ends at 7755, the second starts at 7800.
constexpr Disposition Bouton_Droite(const char* nom, int top, int height, const char* caption,
                                    const char* bulle) {
    return {.Nom = nom,
            .Index = -1,
            .Genre = Genre::Bouton,
            .Conteneur = nullptr,
            .Left = 9120,
            .Top = top,
            .Width = 2775,
            .Height = height,
            .Police = Gras_975,
            .Caption = caption,
            .ToolTipText = bulle};
}

// Window, then the panels: the rows that are not generated from the squares.
constexpr Disposition Autres[] = {
    // On the window
    Face(1, 10080, 1200),
    Face(2, 10560, 1200),
    Face(3, 11040, 1200),
    Face(4, 10080, 1800),
    Face(5, 10560, 1800),
    Face(6, 11040, 1800),
    {.Nom = "Label5",
     .Index = -1,
     .Genre = Genre::Etiquette,
     .Conteneur = nullptr,
     .Left = 9120,
     .Top = 8160,
     .Width = 2175,
     .Height = 465,
     .BackColor = Vert_Fond,
     .ForeColor = Jaune,
     .BorderStyle = 1,
     .Alignement = Alignement::Centre,
     .Police = Arial_975,
     .Caption = "Velistra - V2-fr",
     .ToolTipText = "Durée du jeu"},
    {.Nom = "Label2",
     .Index = -1,
     .Genre = Genre::Etiquette,
     .Conteneur = nullptr,
     .Left = 9120,
     .Top = 8600,
     .Width = 2175,
     .Height = 280,
     .BackColor = Vert_Fond,
     .ForeColor = Vert_Pale,
     .BorderStyle = 1,
     .Alignement = Alignement::Centre,
     .Police = Defaut,
     .Caption = "Chronomètre"},
    {.Nom = "Bouton_Quitter",
     .Index = -1,
     .Genre = Genre::Image,
     .Conteneur = nullptr,
     .Left = 11355,
     .Top = 8160,
     .Width = 540,
     .Height = 540,
     .BorderStyle = 1,
     .ToolTipText = "Termine le jeu",
     .Picture = "porte"},
    Carte("Label_Chance", 2200, "Cartes de chance"),
    Carte("Label_Caisse_C", 4600, "Caisse de communauté"),
    Cadre_Droite("Frame3", 0, 1100, Defaut, "Compte en banque joueurs", "Comptes de chaque joueur",
                 true),
    Cadre_Droite("Frame_Tapis", 2280, 1395, Gras_975, "Tapis", "La somme est-elle bonne ?", true),
    Cadre_Droite("Frame_Je_Paie", 3720, 3435, Gras_975, "Je paie ",
                 "Clique sur les billets pour payer", false),
    Bouton_Droite("Cde_Aléatoires", 7200, 555,
                  " Distribution aléatoire de       terrains aux joueurs",
                  "Permet d'accélérer la partie"),
    Bouton_Droite("Ajouter_1_joueur", 7800, 315, "Ajouter 1 joueur", "4 joueurs max"),
    {.Nom = "Frame_Dés",
     .Index = -1,
     .Genre = Genre::Cadre,
     .Conteneur = nullptr,
     .Left = 1440,
     .Top = 1380,
     .Width = 6135,
     .Height = Hauteur_Aide,
     .BackColor = Vert_Pale,
     .ForeColor = Noir,
     .Police = Gras_18,
     .Caption = "Joueur 1"},

    // The dice panel
    De(7, 1320, "de4"),
    De(0, 540, "de3"),  // overlaps the left edge of die 7
    {.Nom = "Lab_Messages",
     .Index = -1,
     .Genre = Genre::Etiquette,
     .Conteneur = "Frame_Dés",
     .Left = 180,
     .Top = 2040,
     .Width = 5775,
     .Height = 855,
     .BackColor = Jaune_Clair,
     .ForeColor = Rouge_Fonce,
     .BorderStyle = 1,
     .Alignement = Alignement::Centre,
     .Police = Gras_12,
     .Caption = "Clic sur le dé",
     .ToolTipText = Courriel},
    Ligne_Aide("Label6", 2400, 3120, 1335, 255, Bleu, Gras_975, "Jeu gratuit ! "),
    Ligne_Aide("Label3", 1320, 3480, 3585, 195, Systeme_Texte_Fenetre, Gras_825,
               "Ce jeu peut être jouer de 2 à 4 joueurs."),
    Ligne_Aide("Label11", 240, 3840, 5610, 195, Systeme_Texte_Fenetre, Gras_825,
               "Dialogues : SVOX Pico fr-FR."
               "                                             "),
    Ligne_Aide("Label12", 1320, 4200, 3525, 435, Systeme_Texte_Fenetre, Defaut,
               "Pour jouer une partie rapide, clique sur le bouton \" Distribution aléatoire de "
               "terrains aux joueurs \"."),
    Ligne_Aide("Label13", 1320, 4680, 3495, 435, Systeme_Texte_Fenetre, Defaut,
               "Pour acheter un terrain ou payer un loyer, clique sur les billets jusqu'à "
               "l'obtention du montant exact."
               "                         "),
    Ligne_Aide("Label14", 1080, 5160, 3840, 195, Systeme_Texte_Fenetre, Defaut,
               "Lire les infos bulles pour obtenir un complément d'aide."),
    {.Nom = "Label15",
     .Index = -1,
     .Genre = Genre::Etiquette,
     .Conteneur = "Frame_Dés",
     .Left = 1560,
     .Top = 5520,
     .Width = 2745,
     .Height = 555,
     .ForeColor = Bleu,
     .Transparent = true,
     .Alignement = Alignement::Centre,
     .Police = Souligne_825,
     .Caption = "Connection à  jeu://velistra/ pour télécharger d'autres jeux !",
     .ToolTipText = Site},
    {.Nom = "Frame_Position_Joueurs",
     .Index = -1,
     .Genre = Genre::Cadre,
     .Conteneur = "Frame_Dés",
     .Left = 2820,
     .Top = 420,
     .Width = 2895,
     .Height = 915,
     .BackColor = Vert_Pale,
     .ForeColor = Rouge_Fonce,
     .Police = Defaut,
     .Caption = "Position des joueurs"},
    {.Nom = "Command1",
     .Index = -1,
     .Genre = Genre::Bouton,
     .Conteneur = "Frame_Dés",
     .Left = 960,
     .Top = 1600,
     .Width = 800,
     .Height = 400,
     .BackColor = Vert_Pale,
     .ToolTipText = "Aide",
     .Picture = "aide"},
    Globe("Picture1", 960),
    Globe("Picture2", 4440),

    // The players' positions
    Disque_Legende(40, "Frame_Position_Joueurs", 300, 255, Jaune),
    Disque_Legende(41, "Frame_Position_Joueurs", 600, 270, Bleu),
    Disque_Legende(42, "Frame_Position_Joueurs", 900, 270, Vert_Vif),
    Disque_Legende(43, "Frame_Position_Joueurs", 1200, 270, Rouge),
    Chiffre_Legende(43, "Frame_Position_Joueurs", 330, "1", Noir),
    Chiffre_Legende(42, "Frame_Position_Joueurs", 630, "2", Jaune),
    Chiffre_Legende(41, "Frame_Position_Joueurs", 930, "3", Noir),
    Chiffre_Legende(40, "Frame_Position_Joueurs", 1230, "4", Jaune),
    Position(0),
    Position(1),
    Position(2),
    Position(3),

    // The accounts
    Compte(1),
    Compte(2),
    Compte(3),
    Compte(4),
    Disque_Legende(44, "Frame3", 300, 255, Jaune),
    Disque_Legende(45, "Frame3", 720, 270, Bleu, Blanc),
    Disque_Legende(46, "Frame3", 1140, 270, Vert_Vif),
    Disque_Legende(47, "Frame3", 1560, 270, Rouge),
    Chiffre_Legende(44, "Frame3", 330, "1", Noir),
    Chiffre_Legende(48, "Frame3", 330, "1", Noir),
    Chiffre_Legende(52, "Frame3", 330, "1", Noir),
    Chiffre_Legende(51, "Frame3", 750, "2", Jaune),
    Chiffre_Legende(50, "Frame3", 1170, "3", Noir),
    Chiffre_Legende(49, "Frame3", 1590, "4", Jaune),

    // The payment mat
    Case_Tapis(8),
    Case_Tapis(7),
    Case_Tapis(6),
    Case_Tapis(5),
    Case_Tapis(4),
    Case_Tapis(3),
    Case_Tapis(2),
    Case_Tapis(1),

    // The payment panel
    {.Nom = "Label7",
     .Index = -1,
     .Genre = Genre::Etiquette,
     .Conteneur = "Frame_Je_Paie",
     .Left = 60,
     .Top = 300,
     .Width = 2655,
     .Height = 375,
     .BackColor = Systeme_Face_Bouton,
     .ForeColor = Rouge,
     .BorderStyle = 1,
     .Alignement = Alignement::Centre,
     .Police = Gras_975,
     .Caption = "Terrain"},
    {.Nom = "Label8",
     .Index = -1,
     .Genre = Genre::Etiquette,
     .Conteneur = "Frame_Je_Paie",
     .Left = 60,
     .Top = 720,
     .Width = 2655,
     .Height = 375,
     .BorderStyle = 1,
     .Alignement = Alignement::Centre,
     .Police = Gras_12,
     .Caption = "Prix"},
    Paiement("Label_Acheter_Ou_Loyer", 180, 1095),
    Paiement("Label9", 1260, 1275),
    Billet(0),
    Billet(1),
    Billet(2),
    Billet(3),
    Billet(4),
    Billet(5),
    Billet(6),
    Billet(7),
    Billet(8),
};

// Counted from the array itself, so a row added to Autres makes Table grow with it.
constexpr std::size_t Nb_Autres = std::size(Autres);

// Token markers, then owner markers above them, then the rest.
constexpr auto Table = [] {
    // The 80 stands for the two loops of forty below and must change with them. Too small a size
    // fails at compile time; too large a one leaves default rows at the end.
    std::array<Disposition, 80 + Nb_Autres> t{};
    // Shared by the three loops, so each carries on where the one before stopped.
    std::size_t k = 0;
    for (int i = 0; i < 40; ++i) t[k++] = Jeton(i);
    // A loop of its own, not joined to the one above: otherwise the disc of square 6 would come
    // after the owner marker of square 5 and be drawn over it wherever they meet.
    for (int i = 0; i < 40; ++i) t[k++] = Proprio(i);
    for (const Disposition& d : Autres) t[k++] = d;
    return t;
}();

}  // namespace

// A view of the constant table, not a copy. It stays valid for the whole run, and callers can read
// the rows but not change them.
std::span<const Disposition> Disposition_Form1() {
    return Table;
}

// Gives the centre of a named element in window twips by climbing from container to container.
// Lab_Messages gives X = 180 + 5775 / 2 + 1440 = 4507 and Y = 2040 + 855 / 2 + 1380 = 3847, halves
// rounded down. The figures are those of the starting layout, so a height changed during the game
// has no effect here. A null or unknown name leaves the point as it was created.
Point_Twips Centre_Dans_Form1(const char* Nom) {
    Point_Twips p;
    bool propre = true;  // the element itself counts by its centre, its frames by their corner
    while (Nom) {
        // Reset on each climb: if no row bears the name, it stays null and the outer loop ends.
        const char* conteneur = nullptr;
        for (const Disposition& d : Table) {
            // The string_view makes this a comparison of the characters, not of the two pointers.
            if (std::string_view(d.Nom) != Nom) continue;
            p.X += d.Left + (propre ? d.Width / 2 : 0);
            p.Y += d.Top + (propre ? d.Height / 2 : 0);
            conteneur = d.Conteneur;
            // Arrays share one name over many rows, and without this stop their positions would be
            // added together. The first row stands for the array: Label1 gives the line of player
            // 1.
            break;
        }
        propre = false;
        // An element placed straight on the window has no container, which ends the climb.
        // Containers must not form a loop, or it would not end.
        Nom = conteneur;
    }
    return p;
}

}  // namespace velistra
