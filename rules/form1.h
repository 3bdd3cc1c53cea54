// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Model of the board window's elements, addressed as the rules name them:
// F.Label4[p].Caption, F.Shape1[s].Visible, F.Frame_Dés.Height...
#include <string_view>

#include "rules/element.h"
#include "rules/slots.h"

namespace velistra {

struct Form1 {
    Form1();  // every element in its state at start, from the layout table

    Element Frame3, Frame_Tapis, Frame_Je_Paie, Cde_Aléatoires, Ajouter_1_joueur, Label5,
        Label2, Bouton_Quitter, Frame_Dés, Label_Chance, Label_Caisse_C;
    // inside Frame_Dés
    Element Frame_Position_Joueurs, Command1, Lab_Messages, Label6, Label3, Label11, Label12,
        Label13, Label14, Picture1, Label15, Picture2;
    // inside Frame_Je_Paie
    Element Label7, Label8, Label_Acheter_Ou_Loyer, Label9;

    Slots<Element, 0, 47> Shape1;
    Slots<Element, 0, 52> Label10;  // 45 to 47 have no element
    Slots<Element, 0, 3> Label1;
    Slots<Element, 1, 4> Label4;
    Slots<Element, 0, 7> IMAG_2_Dés;
    Slots<Element, 0, 8> Imag_Distrib_B;
    Slots<Element, 1, 8> Image_Tapis;

    // The element of that name and index, or nullptr when the window has none.
    Element* Trouver(std::string_view nom, int index = -1);
};

}  // namespace velistra
