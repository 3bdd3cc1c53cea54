// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sounds of the game: the queue, its 500 ms Timer1 and the media player.
#include <QObject>
#include <QTimer>

#include "sound/file_sons.h"
#include "sound/lecteur_module.h"

namespace velistra {

class SonsQt : public QObject, public Sounds {
    Q_OBJECT

  public:
    // Over the game's player, loaded after the first frame.
    explicit SonsQt(QObject* parent = nullptr);
    // Over another player, which reports the end of each sound through MMControl1_Done.
    explicit SonsQt(Lecteur& lecteur, QObject* parent = nullptr);

    void Vider_File() override;
    void Ajouter_Son(const std::string& nom) override;
    void Jouer_Son(const std::string& nom) override;

    // The completion handler: the player reports that a sound has ended. Handled as an
    // event of its own, never inside a command of the player.
    void MMControl1_Done();

    // "Close" before quitting; nothing queued starts after it.
    void Fermer();

    // How the game's own player waits for the display before it loads (lecteur_module.h).
    void Attendre_Affichage_Par(LecteurModule::Attente_Affichage attente) {
        if (Propre_) Propre_->Attendre_Affichage_Par(std::move(attente));
    }

    bool Timer1_Enabled() const { return Timer1.T.isActive(); }
    const File_Sons& File() const { return File_; }

  signals:
    void Son_Fini();  // the completion handler has run

  private:
    SonsQt(LecteurModule* propre, Lecteur* autre, QObject* parent);

    struct Minuterie_Qt : Minuterie {
        QTimer T;
        void Activer(bool actif) override;
    };

    Minuterie_Qt Timer1;
    LecteurModule* Propre_;  // the player, a child, unless another was given
    Lecteur& MMControl1;
    File_Sons File_;
};

}  // namespace velistra
