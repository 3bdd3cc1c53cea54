#pragma once
// The media player over QMediaPlayer. Sounds are Qt resources, ":/sons/<name>".
#include <QObject>
#include <QString>
#include <QUrl>

#include "file_sons.h"

class QMediaPlayer;

namespace velistra {

class LecteurQt : public QObject, public Lecteur {
    Q_OBJECT

  public:
    explicit LecteurQt(QObject* parent = nullptr);

    bool Appareil_Ouvert() override { return Ouvert_; }
    void Fermer() override;
    void Nom_Fichier(const std::string& nom) override;
    void Ouvrir() override;
    void Jouer() override;

  signals:
    // Once per "Play": the file has ended, or could not be played. Not for a sound
    // cut short by "Close".
    void Fini();

  private:
    void Creer();
    void Signaler_Fin();

    QString Nom_;
    QUrl Source_;
    bool Ouvert_ = false;
    bool Echec_ = false;         // the open file cannot be played
    bool Fin_Attendue_ = false;  // a "Play" whose end is not reported yet
    bool A_Jouer_ = false;       // "Play" came before the player was created
    bool Creation_Prevue_ = false;
    QMediaPlayer* Player_ = nullptr;
};

}  // namespace velistra
