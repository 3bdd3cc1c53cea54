// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A reader of RIFF WAVE files holding plain integer or float PCM: what the sound output
// plays without a decoder.
#include <QByteArray>
#include <QString>
#include <optional>

namespace velistra {

struct Son_Pcm {
    int Frequence = 0;  // frames a second
    int Canaux = 0;
    int Bits = 0;  // per sample: 8, 16 or 32
    bool Flottant = false;
    QByteArray Echantillons;  // whole frames only

    int Octets_Par_Image() const { return Canaux * Bits / 8; }
    qint64 Duree_Ms() const;
};

// The samples of a WAV file, or nothing with the cause in `cause`. A file cut short
// gives what it holds. The samples keep the file's own buffer when it is handed over
// (std::move), and lie where the bytes lie when they are not owned
// (QByteArray::fromRawData): a long sound is never held twice.
std::optional<Son_Pcm> Lire_Wav(QByteArray octets, QString* cause = nullptr);

}  // namespace velistra
