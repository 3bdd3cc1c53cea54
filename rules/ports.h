// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the rules need from the platform. The board implements these with Qt; the tests
// with fakes (scripted draws, instant delays, recorded boxes and sounds).
#include <chrono>
#include <string>

namespace velistra {

struct Size {
    double Largeur = 0;
    double Hauteur = 0;
};

struct TimeOfDay {  // time of day
    int H = 0, M = 0, S = 0;
    bool operator==(const TimeOfDay&) const = default;
};

class Platform {
public:
    virtual ~Platform() = default;

    // Screen and window, in one unit of the platform's choice.
    virtual Size Taille_Ecran() = 0;
    virtual void Hauteur_Fenetre(double hauteur) = 0;
    virtual void Largeur_Fenetre(double largeur) = 0;
    virtual Size Taille_Fenetre() = 0;  // the size the window actually took
    virtual void Placer_Fenetre(double gauche, double haut) = 0;

    virtual void Randomize() = 0;  // seed once from the clock
    virtual double Rnd() = 0;      // 0 <= r < 1
    virtual TimeOfDay Time() = 0;
    virtual std::string Texte_Heure(TimeOfDay h) = 0;  // in the system's time format

    // Let the event loop handle whatever arrives during that time, then return.
    virtual void Pomper(std::chrono::microseconds duree) = 0;
    virtual void Beep() = 0;
    virtual void MsgBox(const std::string& texte) = 0;  // modal, OK only
    virtual bool Confirmer(const std::string& titre, const std::string& question) = 0;
};

class Sounds {
public:
    virtual ~Sounds() = default;
    virtual void Vider_File() = 0;
    virtual void Ajouter_Son(const std::string& nom) = 0;  // queued announcement
    virtual void Jouer_Son(const std::string& nom) = 0;    // effect, at once
};

}  // namespace velistra
