// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The WAV reader on any bytes: what it accepts must be playable as it says.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "sound/wav.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto son = velistra::Lire_Wav(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!son) return 0;
    const int image = son->Octets_Par_Image();
    const qsizetype n = son->Echantillons.size();
    if (image <= 0 || n <= 0 || n % image != 0 || n > qsizetype(size) || son->Duree_Ms() < 0)
        __builtin_trap();
    return 0;
}
