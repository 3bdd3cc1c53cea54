// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's player, loaded after the window's first frame: the PulseAudio client and its
// own libraries are linked with the module `velistra-son`, beside the game,
// not with the game, whose start they would slow down. Until it is loaded the player keeps
// what it was asked; if it cannot be loaded, every sound ends at once, unheard.
#include <QLibrary>
#include <QObject>
#include <QString>
#include <functional>

#include "sound/file_sons.h"

namespace velistra {

class LecteurModule : public QObject, public Lecteur {
    Q_OBJECT

  public:
    // The module beside the executable, or the file given.
    explicit LecteurModule(QObject* parent = nullptr);
    explicit LecteurModule(const QString& module, QObject* parent = nullptr);

    bool Appareil_Ouvert() override;
    void Fermer() override;
    void Nom_Fichier(const std::string& nom) override;
    void Ouvrir() override;
    void Jouer() override;

    bool Charge() const { return Reel_ != nullptr; }

    // What the load waits for once the window's first frame is sent to the display: given
    // the load, runs it on the player's thread when the display has drawn that frame. By
    // default the load runs at the event loop's next turn.
    using Attente_Affichage = std::function<void(QObject*, std::function<void()>)>;
    void Attendre_Affichage_Par(Attente_Affichage attente) { Attente_Affichage_ = std::move(attente); }

  signals:
    void Fini();  // as the player's own: once per "Play" not cut short by "Close"

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    void Attendre_Premiere_Image();
    void Charger();

    QLibrary Module_;
    Lecteur* Reel_ = nullptr;
    bool Attente_ = false;
    Attente_Affichage Attente_Affichage_;
    bool Echec_ = false;  // the module could not be loaded
    // What was asked before the module was loaded.
    std::string Nom_;
    bool Ouvert_ = false;
    bool A_Jouer_ = false;
};

}  // namespace velistra
