#pragma once
// The audio output, on a thread of its own: opening a stream waits for the sound server,
// and a server that stops answering must never hold the window. Each sound carries the
// number its player gave it, so that the player can tell a late answer from the sound of now.
#include <QBuffer>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "wav.h"

class QAudioSink;

namespace velistra {

class SortieAudio : public QObject {
    Q_OBJECT

  public:
    explicit SortieAudio(QObject* parent = nullptr);
    ~SortieAudio() override;

    void Demarrer(quint64 jeton, const Son_Pcm& son);  // stops the sound playing, if any
    void Arreter();

  signals:
    void Fini(quint64 jeton);  // heard to its end
    void Echec(quint64 jeton, const QString& cause);

  private:
    void Etat_Change();
    void Liberer();

    quint64 Jeton_ = 0;
    qint64 Duree_Ms_ = 0;
    QAudioSink* Sortie_ = nullptr;
    QBuffer Tampon_{this};
    QElapsedTimer Depuis_;  // since the sound started
    QTimer Fin_{this};      // the sound's last samples heard
};

}  // namespace velistra
