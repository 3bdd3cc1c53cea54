// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The platform of the rules, with Qt: the window's size and place, the generator, the
// clock, the event pump behind Attendre, the beep and the two modal boxes.
#include <QLocale>
#include <QString>
#include <QWidget>
#include <functional>
#include <random>

#include "rules/ports.h"

namespace velistra::board {

class QtPlatform : public Platform {
  public:
    // Plays in place of a person (the monkey): told of every wait before its events are let
    // in, and answers the boxes, which are then not shown.
    class Player {
      public:
        virtual ~Player() = default;
        virtual void waiting(std::chrono::microseconds duree) = 0;
        virtual void acknowledge(const std::string& texte) = 0;
        virtual bool answer(const std::string& titre, const std::string& question) = 0;
    };
    void setPlayer(Player* player) { player_ = player; }

    // `synchronize` brings the widgets to the model before the events are let in.
    QtPlatform(QWidget& window, std::function<void()> synchronize);

    Size Taille_Ecran() override;
    void Hauteur_Fenetre(double hauteur) override;
    void Largeur_Fenetre(double largeur) override;
    Size Taille_Fenetre() override;
    void Placer_Fenetre(double gauche, double haut) override;

    void Randomize() override;
    double Rnd() override;
    TimeOfDay Time() override;
    std::string Texte_Heure(TimeOfDay h) override;

    void Pomper(std::chrono::microseconds duree) override;
    void Beep() override;
    void MsgBox(const std::string& texte) override;
    bool Confirmer(const std::string& titre, const std::string& question) override;

    // Every delay is multiplied by `scale`; 0 handles the waiting events once and goes on.
    void setTimeScale(double scale) { scale_ = scale; }
    // Draws come from `source` instead of the seeded generator.
    void setRandomSource(std::function<double()> source) { source_ = std::move(source); }
    // Told with true just before the Yes/No box shows, with false once it is answered.
    void setQuestionWatcher(std::function<void(bool)> watcher) { watcher_ = std::move(watcher); }

  private:
    QWidget& window_;
    Player* player_ = nullptr;
    std::function<void()> synchronize_;
    double scale_ = 1;
    std::function<double()> source_;
    std::function<void(bool)> watcher_;
    std::mt19937_64 generator_;
    bool seeded_ = false;
};

}  // namespace velistra::board
