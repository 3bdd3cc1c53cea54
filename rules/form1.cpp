// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/form1.h"

#include <array>
#include <utility>

#include "rules/layout.h"

namespace velistra {

namespace {

// Ties the layout's names to the members that stand alone, so that the constructor and Trouver can
// reach them from a string. An element left out of this table is not found, its layout row is
// skipped, and it keeps Element's defaults.
constexpr std::array<std::pair<std::string_view, Element Form1::*>, 27> Seuls = {{
    {"Frame3", &Form1::Frame3},
    {"Frame_Tapis", &Form1::Frame_Tapis},
    {"Frame_Je_Paie", &Form1::Frame_Je_Paie},
    {"Cde_Aléatoires", &Form1::Cde_Aléatoires},
    {"Ajouter_1_joueur", &Form1::Ajouter_1_joueur},
    {"Label5", &Form1::Label5},
    {"Label2", &Form1::Label2},
    {"Bouton_Quitter", &Form1::Bouton_Quitter},
    {"Frame_Dés", &Form1::Frame_Dés},
    {"Label_Chance", &Form1::Label_Chance},
    {"Label_Caisse_C", &Form1::Label_Caisse_C},
    {"Frame_Position_Joueurs", &Form1::Frame_Position_Joueurs},
    {"Command1", &Form1::Command1},
    {"Lab_Messages", &Form1::Lab_Messages},
    {"Label6", &Form1::Label6},
    {"Label3", &Form1::Label3},
    {"Label11", &Form1::Label11},
    {"Label12", &Form1::Label12},
    {"Label13", &Form1::Label13},
    {"Label14", &Form1::Label14},
    {"Picture1", &Form1::Picture1},
    {"Label15", &Form1::Label15},
    {"Picture2", &Form1::Picture2},
    {"Label7", &Form1::Label7},
    {"Label8", &Form1::Label8},
    {"Label_Acheter_Ou_Loyer", &Form1::Label_Acheter_Ou_Loyer},
    {"Label9", &Form1::Label9},
}};

// The bounds belong to the array's type, so a bad index gives nullptr before the array is touched.
template <class T>
Element* Membre(T& tableau, int index) {
    return T::Contient(index) ? &tableau[index] : nullptr;
}

}  // namespace

Form1::Form1() {
    for (const Disposition& d : Disposition_Form1()) {
        Element* e = Trouver(d.Nom, d.Index);
        // A layout row without a member is passed over; the remaining rows are still copied.
        if (!e) continue;
        e->Caption = d.Caption;
        e->Visible = d.Visible;
        e->Enabled = d.Enabled;
        e->ForeColor = d.ForeColor;
        e->BackColor = d.BackColor;
        e->FillColor = d.FillColor;
        e->Height = d.Height;
        e->BorderStyle = d.BorderStyle;
        e->Picture = d.Picture;
    }
}

Element* Form1::Trouver(std::string_view nom, int index) {
    // A negative index means a single element, so an array name without an index finds nothing,
    // and neither does a single name given index 0.
    if (index < 0) {
        for (const auto& [n, membre] : Seuls)
            if (n == nom) return &(this->*membre);
        return nullptr;
    }
    if (nom == "Shape1") return Membre(Shape1, index);
    // The slots run from 0 to 52 without a gap, so 45 to 47 pass the range check and must be
    // refused here.
    if (nom == "Label10") return index >= 45 && index <= 47 ? nullptr : Membre(Label10, index);
    if (nom == "Label1") return Membre(Label1, index);
    if (nom == "Label4") return Membre(Label4, index);
    if (nom == "IMAG_2_Dés") return Membre(IMAG_2_Dés, index);
    if (nom == "Imag_Distrib_B") return Membre(Imag_Distrib_B, index);
    if (nom == "Image_Tapis") return Membre(Image_Tapis, index);
    return nullptr;
}

}  // namespace velistra
