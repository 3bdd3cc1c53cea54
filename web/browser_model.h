// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The web window frmBrowser as a model: the state of its elements and its handlers.
// The Qt window mirrors this state and calls the handlers; the browser and the window
// are reached through the ports, so that the rules of the window run without either.
#include <string>
#include <vector>

#include "web/browser_ports.h"

namespace velistra::web {

// The maker's pages: the game's own page, served offline by the web program.
inline constexpr char Schema_Maison[] = "jeu";
inline constexpr char Hote_Maison[] = "velistra";
inline constexpr char Accueil_Maison[] = "jeu://velistra/";
inline constexpr char Legende_Depart[] = "velistra : le site 100% multimédia !";
inline constexpr char Bulle_Voir[] = "Visiter : velistra";
// The address box's list at each load: the maker's home page, then two public portals.
inline const std::vector<std::string> Adresses_Prereglees = {
    Accueil_Maison, "https://fr.wikipedia.org/", "https://www.service-public.fr/"};
inline constexpr char Legende_Occupe[] = "Opération en cours...";

struct Bouton_Barre {
    const char* Key;
    const char* ToolTipText;
    int Image;  // in the image list, from 1
};
// Top to bottom.
inline constexpr Bouton_Barre Boutons_Barre[] = {{"Back", "Précédent", 1},
                                                 {"Forward", "Suivant", 2},
                                                 {"Stop", "Arrêter", 3},
                                                 {"Refresh", "Actualiser", 4},
                                                 {"Voir", Bulle_Voir, 7}};

// Outer size of the window and the layout's fixed values, in twips.
inline constexpr int Largeur_Fenetre = 5400;
inline constexpr int Hauteur_Fenetre = 2655;
inline constexpr int Largeur_Barre = 540;
inline constexpr int Intervalle_Minuterie = 5;  // ms

struct Minuterie {
    bool Enabled = false;
};
struct Barre_Adresse {  // picAddress, docked along the top
    int Top = 0;
    int Height = 315;
};
struct Boite_Adresse {  // cboAddress
    std::string Text;
    std::vector<std::string> List;
    int Width = 3795;
};
struct Vue_Page {  // brwWebBrowser
    int Left = 0, Top = 360, Width = 0, Height = 0;
};

class FrmBrowser {
  public:
    FrmBrowser(Browser& navigateur, Window& fenetre);

    // Survives from one opening to the next; written only by "Voir".
    std::string StartingAddress;

    // The elements, as they stand. Made afresh by Charger before each Form_Load.
    std::string Caption;
    bool Maximized = false;
    Minuterie timTimer;
    Barre_Adresse picAddress;
    Boite_Adresse cboAddress;
    Vue_Page brwWebBrowser;

    void Charger();  // the elements as the window is loaded: presets and starting caption
    void Form_Load();
    void Form_Resize();
    void timTimer_Timer();
    void brwWebBrowser_DownloadComplete();
    void brwWebBrowser_NavigateComplete2();
    void cboAddress_Click();
    void cboAddress_KeyPress(short& KeyAscii);
    void cboAddress_ListIndex(int index);  // selects an entry: its text, then the Click
    void tbToolBar_ButtonClick(const std::string& Key);

    bool ListUpdating() const { return bListUpdating; }

  private:
    void Naviguer(const std::string& adresse);

    Browser& brw_;
    Window& form_;
    bool bListUpdating = false;
};

}  // namespace velistra::web
