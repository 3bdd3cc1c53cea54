// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The media player over the sound server's client (see sortie_audio.h). A bare name is looked up in the working
// directory, then among the game's own sounds, bundled as ":/sons/<name>". The WAV files
// are read by the game itself and their samples handed to the sound server: no media
// framework is loaded. The game loads it as a module of its own (see lecteur_module.h).
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <optional>

#include "sound/file_sons.h"
#include "sound/wav.h"

namespace velistra {

class SortieAudio;

class LecteurQt : public QObject, public Lecteur {
    Q_OBJECT

  public:
    explicit LecteurQt(QObject* parent = nullptr);
    ~LecteurQt() override;

    // Where the sound of that name is: a readable file of the working directory (a player
    // may drop in a recording of his own), else the game's own; empty when neither is.
    static QString Trouver(const QString& nom);
    // The bytes of a sound file found there, or nothing with the cause. A file of the
    // working directory is refused, without waiting, when it is not a regular file or
    // when it is larger than any sound of the game could be.
    static std::optional<QByteArray> Lire(const QString& chemin, QString* cause = nullptr);
    static constexpr qint64 Taille_Max = 16 << 20;
    // How long a sound of that length may take before its output is held lost: its
    // length and a margin, within a timer's range however long the sound.
    static int Delai_Garde_Ms(qint64 duree_ms);

    bool Appareil_Ouvert() override { return Ouvert_; }
    void Fermer() override;
    void Nom_Fichier(const std::string& nom) override;
    void Ouvrir() override;
    void Jouer() override;

    const QString& Source() const { return Source_; }  // the file the last "Open" found
    bool En_Lecture() const { return En_Cours_; }  // a sound started and not ended

  signals:
    // Once per "Play": the sound has been heard to its end, or could not be opened or
    // played. Not for a sound cut short by "Close".
    void Fini();

  private:
    void Demarrer();
    void Arreter();
    void Sortie_Finie(quint64 jeton);
    void Sortie_En_Echec(quint64 jeton, const QString& cause);
    void Echec(const QString& cause);
    void Avertir(const QString& cle, const QString& texte);
    void Signaler_Fin();

    QString Nom_;
    QString Source_;
    std::optional<Son_Pcm> Son_;
    QString Cause_;              // why the open file cannot be played
    bool Ouvert_ = false;
    bool Fin_Attendue_ = false;  // a "Play" whose end is not reported yet
    bool En_Cours_ = false;
    quint64 Jeton_ = 0;  // the number of the sound of now
    SortieAudio* Sortie_ = nullptr;  // on a thread of its own, made at the first sound
    QTimer Garde_;  // a sound server that no longer answers
    QSet<QString> Avertis_;  // the causes already reported
};

}  // namespace velistra
