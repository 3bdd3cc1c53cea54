// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/file_sons.h"

namespace velistra {

void File_Sons::Vider_File() {
    Noms_.Remplir(std::string());
}

void File_Sons::Ajouter_Son(const std::string& nom) {
    // A full queue loses its last name rather than an announcement already waiting.
    Noms_[5] = nom;
    for (int i = 5; i >= 1; --i) {
        for (int j = i; j >= 1; --j) {
            if (Noms_[j - 1].empty()) {
                Noms_[j - 1] = Noms_[j];
                Noms_[j].clear();
            }
        }
    }
}

void File_Sons::Timer1_Timer() {
    if (Noms_[0].empty()) return;
    Timer1.Activer(false);  // until the player reports the end of this sound
    Lancer(Noms_[0]);
    for (int i = 0; i <= 4; ++i) Noms_[i] = Noms_[i + 1];
    Noms_[5].clear();
}

void File_Sons::MMControl1_Done() {
    Timer1.Activer(true);
}

void File_Sons::Jouer_Son(const std::string& nom) {
    Lancer(nom);
}

void File_Sons::Lancer(const std::string& nom) {
    if (MMControl1.Appareil_Ouvert()) MMControl1.Fermer();
    MMControl1.Nom_Fichier(nom);
    MMControl1.Ouvrir();
    MMControl1.Jouer();
}

}  // namespace velistra
