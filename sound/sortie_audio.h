// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The audio output: one stream to the sound server, opened once and kept open, with a
// small target latency, fed from a thread of the PulseAudio client's own. "Play" replaces what the stream
// holds and starts it within a few milliseconds; a sound ends when its last sample has been
// played by the server, its latency included. Nothing here ever waits for the server, so a
// server that stops answering holds neither the window nor the quit. Each sound carries the
// number its player gave it, so that the player can tell a late answer from the sound of now.
#include <QObject>
#include <memory>

#include "sound/wav.h"

namespace velistra {

class SortieAudio : public QObject {
    Q_OBJECT

  public:
    explicit SortieAudio(QObject* parent = nullptr);
    ~SortieAudio() override;

    void Demarrer(quint64 jeton, const Son_Pcm& son);  // stops the sound playing, if any
    void Arreter();  // drops what the stream holds and not yet heard

  signals:
    void Fini(quint64 jeton);  // heard to its end
    void Echec(quint64 jeton, const QString& cause);

  private:
    struct Pulse;
    std::unique_ptr<Pulse> P_;
};

}  // namespace velistra
