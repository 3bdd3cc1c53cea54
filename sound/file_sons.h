// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The queue of announcements and the immediate effects. It drives the media player and
// the board's Timer1 through two small ports, so that it runs without a sound card.
#include <string>

#include "rules/ports.h"
#include "rules/slots.h"

namespace velistra {

// The media player, as far as the queue uses it.
class Lecteur {
  public:
    virtual ~Lecteur() = default;
    virtual bool Appareil_Ouvert() = 0;
    virtual void Fermer() = 0;  // "Close": stops whatever plays and closes the device
    virtual void Nom_Fichier(const std::string& nom) = 0;  // the file the next "Open" opens
    virtual void Ouvrir() = 0;                             // "Open"
    virtual void Jouer() = 0;  // "Play": returns at once, the end comes as a completion
};

// Timer1 of the board window: its tick calls File_Sons::Timer1_Timer.
class Minuterie {
  public:
    virtual ~Minuterie() = default;
    virtual void Activer(bool actif) = 0;
};

class File_Sons : public Sounds {
  public:
    File_Sons(Lecteur& lecteur, Minuterie& timer1) : MMControl1(lecteur), Timer1(timer1) {}

    void Vider_File() override;
    void Ajouter_Son(const std::string& nom) override;
    void Jouer_Son(const std::string& nom) override;

    void Timer1_Timer();     // starts the next queued name
    void MMControl1_Done();  // the player reports that a sound has ended

    // Slot 0 is the next name to play; the empty text marks a free slot.
    const Slots<std::string, 0, 5>& Noms() const { return Noms_; }

  private:
    void Lancer(const std::string& nom);

    Lecteur& MMControl1;
    Minuterie& Timer1;
    Slots<std::string, 0, 5> Noms_;
};

}  // namespace velistra
