// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The layout of the board window: one row per element, in stacking order within each
// container (a later row is drawn above an earlier one of the same kind). Positions and
// sizes in twips, 15 to a pixel; position relative to the container's outer top-left.
#include <span>

#include "rules/colours.h"

namespace velistra {

enum class Genre : unsigned char {
    Cadre,        // frame: caption on its top border, clips its children
    Etiquette,    // label
    Image,        // image: picture at natural size, or stretched
    Disque,       // filled circle
    Bouton,       // command button, with a caption or a picture
    Boite_Image,  // picture box
};

enum class Alignement : unsigned char { Gauche, Centre };

struct Police {
    const char* Nom = "MS Sans Serif";
    double Points = 8.25;
    bool Gras = false;
    bool Souligne = false;
};

struct Disposition {
    const char* Nom;        // element name, as the rules use it ("Label10")
    int Index;              // index in its element array, or -1 for a single element
    velistra::Genre Genre;
    const char* Conteneur;  // nullptr for the window, else the frame's name
    int Left, Top, Width, Height;
    Couleur BackColor = Systeme_Face_Bouton;
    Couleur ForeColor = Systeme_Texte_Bouton;
    bool Transparent = false;  // labels: draw only the text
    int BorderStyle = 0;       // 0 none, 1 single
    velistra::Alignement Alignement = velistra::Alignement::Gauche;
    velistra::Police Police = {};
    const char* Caption = "";
    const char* ToolTipText = "";
    const char* Picture = "";  // picture name (assets/pictures/<name>.svg), "" for none
    bool Stretch = false;      // images: picture stretched to the element's size
    bool Visible = true;
    bool Enabled = true;
    Couleur BorderColor = Noir;  // discs: outline
    Couleur FillColor = Noir;    // discs: fill
};

// Every element of form1 except the timer and the media player.
std::span<const Disposition> Disposition_Form1();

// Where the centre of the first element named Nom lands in the window, in twips: its frames'
// offsets added up. {0, 0} for a name the layout does not hold.
struct Point_Twips {
    int X = 0, Y = 0;
};
Point_Twips Centre_Dans_Form1(const char* Nom);

// Window-wide facts of the layout.
constexpr int Largeur_Form1 = 12000;  // at design, before the load gives it the screen
constexpr int Hauteur_Form1 = 8895;
// The dice panel's two heights: its help shown below the message line, or hidden.
constexpr int Hauteur_Aide = 6195;
constexpr int Hauteur_Sans_Aide = 3075;
constexpr const char* Titre_Form1 = "Velistra multimédia";
constexpr Couleur Fond_Form1 = Vert_Fond;
constexpr const char* Image_Form1 = "plateau";
constexpr const char* Icone_Form1 = "icone";

}  // namespace velistra
