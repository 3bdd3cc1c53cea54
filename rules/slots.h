// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fixed array with the index range of the game's tables (slots 0..4, 1..8, 0..40...).
// An index outside the range is a programming error: it throws instead of reading a
// neighbour's memory, and the procedures guard every index the game can compute.
#include <array>
#include <stdexcept>
#include <string>

namespace velistra {

template <class T, int Bas, int Haut>
class Slots {
    static_assert(Bas <= Haut);

public:
    static constexpr int Premier = Bas;
    static constexpr int Dernier = Haut;

    static constexpr bool Contient(int i) { return i >= Bas && i <= Haut; }

    T& operator[](int i) { return v_[Position(i)]; }
    const T& operator[](int i) const { return v_[Position(i)]; }

    auto begin() { return v_.begin(); }
    auto end() { return v_.end(); }
    auto begin() const { return v_.begin(); }
    auto end() const { return v_.end(); }

    void Remplir(const T& valeur) { v_.fill(valeur); }

private:
    static std::size_t Position(int i) {
        if (!Contient(i))
            throw std::out_of_range("index " + std::to_string(i) + " hors de " +
                                    std::to_string(Bas) + ".." + std::to_string(Haut));
        return static_cast<std::size_t>(i - Bas);
    }
    std::array<T, Haut - Bas + 1> v_{};
};

}  // namespace velistra
