// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/cards.h"

namespace velistra {

// A card's place in this list is its number: Tirer_Caisse draws one k and uses it for both the
// text and Effets_Caisse in rules/card_draws.cpp. Move a text and its effect must move too, or the
// player reads one card and undergoes another.
const std::array<const char*, 15> Cartes_Caisse = {
    " Payes 100 Euro ou Tires une Carte CHANCE",
    " Payes l'hôpital 100 Euro",
    " Tu hérites de 100 Euro",
    " Police d'assurance: 10 Euro",
    " Bon anniversaire: Chaque joueur doit te donner 100 Euro",
    " Retourne à Bellevue",
    " 2ème prix de beauté: 10 Euro",
    " Les contributions te remboursent 20 euro",
    " Vente de votre stock: 5 Euro",
    " VAS EN PRISON",
    " Note du medecin: 50 Euro",
    " Intérêt de votre épargne: 25 Euro",
    " Erreur de la banque. Reçois 200 Euro",
    " Reçois ton revenu: 100 Euro",
    " Places toi sur la case Départ",
};

// The texts carry no rule; Effets_Chance, in the same order, does. Card 11 names a square here,
// yet its effect also pays 200 Euro.
const std::array<const char*, 15> Cartes_Chance = {
    " Recule de 3 cases",
    " Rends-toi rue Henri Martin",
    " Amende pour ivresse: 100 Euro",
    " Rends-toi gare de Lyon",
    " Rends-toi rue de la PAIX",
    " Ton épargne te rapporte 5 Euro",
    " Vas en PRISON sans passer par la case départ",
    " Avance jusqu'à la case Départ",
    " Amende pour excès de vitesse: 15 Euro",
    " Prix de mots croisés: Reçois 100 Euro",
    " Frais de scolarité: 150 Euro",
    " Rends-toi Bd de la VILLETTE",
    " La banque te verse 50 Euro",
    " Nettoyage terrains: 100 Euro par terrains",
    " 1er prix de beauté. Reçois 200 euro",
};

}  // namespace velistra
