#pragma once
// The media player over QMediaPlayer. A bare name is looked up in the working directory,
// then among the game's own sounds, bundled as ":/sons/<name>".
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include "file_sons.h"

class QMediaPlayer;

namespace velistra {

class LecteurQt : public QObject, public Lecteur {
    Q_OBJECT

  public:
    explicit LecteurQt(QObject* parent = nullptr);

    // Where the sound of that name is: a readable file of the working directory (a player
    // may drop in a recording of his own), else the game's own; empty when neither is.
    static QUrl Trouver(const QString& nom);

    bool Appareil_Ouvert() override { return Ouvert_; }
    void Fermer() override;
    void Nom_Fichier(const std::string& nom) override;
    void Ouvrir() override;
    void Jouer() override;

  signals:
    // Once per "Play": the file has ended, or could not be opened or played. Not for a
    // sound cut short by "Close".
    void Fini();

  protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

  private:
    void Prevoir_Creation();
    void Apres_Premiere_Image();
    void Creer();
    void Echec(const QString& cause);
    void Avertir(const QString& cle, const QString& texte);
    void Signaler_Fin();

    QString Nom_;
    QUrl Source_;
    bool Ouvert_ = false;
    bool Echec_ = false;         // the open file cannot be played
    bool Fin_Attendue_ = false;  // a "Play" whose end is not reported yet
    bool A_Jouer_ = false;       // "Play" came before the player was created
    bool Creation_Prevue_ = false;
    bool Premiere_Image_ = false;  // a window has shown its first frame, or none did in time
    QMediaPlayer* Player_ = nullptr;
    QSet<QString> Avertis_;  // the causes already reported
};

}  // namespace velistra
