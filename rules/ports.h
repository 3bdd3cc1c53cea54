#pragma once
// What the rules need from the platform. The board implements these with Qt; the tests
// with fakes (scripted draws, instant delays, recorded boxes and sounds).
#include <chrono>
#include <string>

namespace velistra {

struct Taille {
    double Largeur = 0;
    double Hauteur = 0;
};

struct Heure {  // time of day
    int H = 0, M = 0, S = 0;
    bool operator==(const Heure&) const = default;
};

class Plateforme {
public:
    virtual ~Plateforme() = default;

    // Screen and window, in one unit of the platform's choice.
    virtual Taille Taille_Ecran() = 0;
    virtual void Hauteur_Fenetre(double hauteur) = 0;
    virtual void Largeur_Fenetre(double largeur) = 0;
    virtual Taille Taille_Fenetre() = 0;  // the size the window actually took
    virtual void Placer_Fenetre(double gauche, double haut) = 0;

    virtual void Randomize() = 0;  // seed once from the clock
    virtual double Rnd() = 0;      // 0 <= r < 1
    virtual Heure Time() = 0;
    virtual std::string Texte_Heure(Heure h) = 0;  // in the system's time format

    // Let the event loop handle whatever arrives during that time, then return.
    virtual void Pomper(std::chrono::microseconds duree) = 0;
    virtual void Beep() = 0;
    virtual void MsgBox(const std::string& texte) = 0;  // modal, OK only
    virtual bool Confirmer(const std::string& titre, const std::string& question) = 0;
};

class Sons {
public:
    virtual ~Sons() = default;
    virtual void Vider_File() = 0;
    virtual void Ajouter_Son(const std::string& nom) = 0;  // queued announcement
    virtual void Jouer_Son(const std::string& nom) = 0;    // effect, at once
};

}  // namespace velistra
