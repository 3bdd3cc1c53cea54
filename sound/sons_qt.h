#pragma once
// The sounds of the game: the queue, its 500 ms Timer1 and the media player.
#include <QObject>
#include <QTimer>

#include "file_sons.h"
#include "lecteur_qt.h"

namespace velistra {

class SonsQt : public QObject, public Sons {
    Q_OBJECT

  public:
    explicit SonsQt(QObject* parent = nullptr);

    void Vider_File() override;
    void Ajouter_Son(const std::string& nom) override;
    void Jouer_Son(const std::string& nom) override;

    // "Close" before quitting; nothing queued starts after it.
    void Fermer();

    bool Timer1_Enabled() const { return Timer1.T.isActive(); }
    const File_Sons& File() const { return File_; }

  signals:
    void Son_Fini();  // the player has reported the end of a sound

  private:
    struct Minuterie_Qt : Minuterie {
        QTimer T;
        void Activer(bool actif) override;
    };

    Minuterie_Qt Timer1;
    LecteurQt MMControl1;
    File_Sons File_;
};

}  // namespace velistra
