// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/browser_model.h"

#include <algorithm>

namespace velistra::web {

FrmBrowser::FrmBrowser(Browser& navigateur, Window& fenetre)
    : brw_(navigateur), form_(fenetre) {
    Charger();
}

// Puts back every element's preset but leaves StartingAddress alone, so Form_Load can still open
// it after a reload.
void FrmBrowser::Charger() {
    Caption = Legende_Depart;
    Maximized = false;
    timTimer = {};
    picAddress = {};
    cboAddress = {.Text = Accueil_Maison, .List = Adresses_Prereglees};
    brwWebBrowser = {};
    bListUpdating = false;
}

void FrmBrowser::Form_Load() {
    form_.Show();
    form_.Redessiner_Barre();
    Form_Resize();
    // With no starting address nothing is opened: the box just shows the preset home address.
    if (StartingAddress.empty()) return;
    Naviguer(StartingAddress);
}

// Shows the address in the box, appends it to the list and opens it.
void FrmBrowser::Naviguer(const std::string& adresse) {
    cboAddress.Text = adresse;
    cboAddress.List.push_back(cboAddress.Text);
    timTimer.Enabled = true;
    brw_.Navigate(adresse);
}

void FrmBrowser::Form_Resize() {
    const int largeur = form_.ScaleWidth();
    cboAddress.Width = largeur - 100;
    brwWebBrowser.Width = largeur - 100;
    // The page gets what is left under the address bar, less a margin of 100: an inner height of
    // 2655 gives 2655 - (0 + 315) - 100 = 2240. A very small window gives a negative value.
    brwWebBrowser.Height = form_.ScaleHeight() - (picAddress.Top + picAddress.Height) - 100;
}

void FrmBrowser::timTimer_Timer() {
    // Each tick polls the browser; the first one to find it idle stops the timer and puts the
    // page's title back.
    if (!brw_.Busy()) {
        timTimer.Enabled = false;
        Caption = brw_.LocationName();
    } else {
        Caption = Legende_Occupe;
    }
}

void FrmBrowser::brwWebBrowser_DownloadComplete() {
    Caption = brw_.LocationName();
}

void FrmBrowser::brwWebBrowser_NavigateComplete2() {
    Caption = brw_.LocationName();
    const std::string adresse = brw_.LocationURL();
    std::vector<std::string>& liste = cboAddress.List;
    const auto trouvee = std::find(liste.begin(), liste.end(), adresse);
    // Selecting entry 0 below ends in cboAddress_Click, which would load the page just reached
    // again; the flag makes it return early.
    bListUpdating = true;
    // Moves a known address to the front: A, B, C becomes B, A, C on reaching B. Only the first
    // match is removed, and before the insertion, which would invalidate the iterator.
    if (trouvee != liste.end()) liste.erase(trouvee);
    liste.insert(liste.begin(), adresse);
    cboAddress_ListIndex(0);
    bListUpdating = false;
}

void FrmBrowser::cboAddress_ListIndex(int index) {
    if (index < 0 || index >= static_cast<int>(cboAddress.List.size())) return;
    cboAddress.Text = cboAddress.List[index];
    cboAddress_Click();
}

void FrmBrowser::cboAddress_Click() {
    if (bListUpdating) return;
    timTimer.Enabled = true;
    brw_.Navigate(cboAddress.Text);
}

void FrmBrowser::cboAddress_KeyPress(short& KeyAscii) {
    // 13 is the carriage return, the Enter key.
    if (KeyAscii == 13) cboAddress_Click();
}

void FrmBrowser::tbToolBar_ButtonClick(const std::string& Key) {
    timTimer.Enabled = true;
    if (Key == "Back") {
        brw_.GoBack();
    } else if (Key == "Forward") {
        brw_.GoForward();
    } else if (Key == "Refresh") {
        brw_.Refresh();
    } else if (Key == "Voir") {
        StartingAddress = cboAddress.Text;
        if (StartingAddress.empty()) return;
        Naviguer(StartingAddress);
        Maximized = true;
    } else if (Key == "Stop") {
        // With the timer off no tick will replace the busy caption, so the title is restored here.
        timTimer.Enabled = false;
        brw_.Stop();
        Caption = brw_.LocationName();
    }
}

}  // namespace velistra::web
