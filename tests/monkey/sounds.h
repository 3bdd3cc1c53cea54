// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's real sound queue over a media player and a Timer1 that the monkey drives:
// a tick fires only while the timer is enabled, an end comes only for a sound that plays.
#include <string>
#include <vector>

#include "sound/file_sons.h"

namespace velistra::monkey {

class FakePlayer : public Lecteur {
  public:
    bool open = false;
    bool playing = false;  // an end of playback is still to come
    std::string file;
    std::vector<std::string> started;  // every name played, in order

    bool Appareil_Ouvert() override { return open; }
    void Fermer() override {
        open = false;
        playing = false;  // a sound cut short reports no end
    }
    void Nom_Fichier(const std::string& nom) override { file = nom; }
    void Ouvrir() override { open = true; }
    void Jouer() override {
        playing = true;
        started.push_back(file);
    }
};

class FakeTimer : public Minuterie {
  public:
    bool enabled = true;  // Timer1 is enabled when the window is created
    void Activer(bool actif) override { enabled = actif; }
};

// The queue, with a log of what the rules asked for.
class MonkeySounds : public Sounds {
  public:
    FakePlayer player;
    FakeTimer timer;
    File_Sons queue{player, timer};
    std::vector<std::string> queued;     // Ajouter_Son, in order
    std::vector<std::string> immediate;  // Jouer_Son, in order

    void Vider_File() override { queue.Vider_File(); }
    void Ajouter_Son(const std::string& nom) override {
        queued.push_back(nom);
        queue.Ajouter_Son(nom);
    }
    void Jouer_Son(const std::string& nom) override {
        immediate.push_back(nom);
        queue.Jouer_Son(nom);
    }
};

}  // namespace velistra::monkey
