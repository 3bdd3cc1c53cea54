#pragma once
// The texts of the two decks, fifteen cards each, leading blank included.
#include <array>

namespace velistra {

extern const std::array<const char*, 15> Cartes_Caisse;
extern const std::array<const char*, 15> Cartes_Chance;

}  // namespace velistra
