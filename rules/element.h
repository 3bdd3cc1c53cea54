// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the rules may change on an element of the board window. The board mirrors
// these values onto its widgets; everything else about an element is in the layout.
#include <string>

#include "rules/colours.h"

namespace velistra {

struct Element {
    std::string Caption;
    bool Visible = true;
    bool Enabled = true;
    Couleur ForeColor = Systeme_Texte_Bouton;
    Couleur BackColor = Systeme_Face_Bouton;
    Couleur FillColor = Noir;  // discs only
    int Height = 0;            // twips
    int BorderStyle = 0;       // 0 none, 1 single
    std::string Picture;       // picture name, as in assets/pictures without extension

    bool operator==(const Element&) const = default;
};

}  // namespace velistra
