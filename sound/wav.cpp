// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/wav.h"

#include <QtEndian>
#include <utility>

namespace velistra {

namespace {

// Cuts the samples out of a WAV file held in memory. Lire_Wav checks the RIFF header, then walks
// the chunks, filling one Son_Pcm from "fmt " and returning it at the first "data", so the format
// has to come first. Each refusal goes through Refus, which hands the cause back beside an empty
// result.
constexpr quint16 Pcm = 1;
constexpr quint16 Pcm_Flottant = 3;
constexpr quint16 Extensible = 0xFFFE;

// Takes little-endian bytes at any alignment, whatever the host's order; the caller checks that
// they exist.
quint16 Mot(const char* p) {
    return qFromLittleEndian<quint16>(p);
}

quint32 Double_Mot(const char* p) {
    return qFromLittleEndian<quint32>(p);
}

std::optional<Son_Pcm> Refus(QString* cause, const QString& texte) {
    if (cause) *cause = texte;
    return std::nullopt;
}

}  // namespace

// At 44100 Hz in 16-bit stereo a frame is 4 bytes and a second 176400, so 88200 bytes give 500. An
// empty format gives 0 rather than a division by zero.
qint64 Son_Pcm::Duree_Ms() const {
    const qint64 par_seconde = qint64(Frequence) * Octets_Par_Image();
    return par_seconde > 0 ? Echantillons.size() * 1000 / par_seconde : 0;
}

std::optional<Son_Pcm> Lire_Wav(QByteArray octets, QString* cause) {
    const char* d = octets.constData();
    const qint64 taille = octets.size();
    if (taille < 12 || !octets.startsWith("RIFF") || octets.mid(8, 4) != "WAVE")
        return Refus(cause, QStringLiteral("pas un fichier WAV"));

    Son_Pcm son;
    bool format_lu = false;
    // Chunks follow one another, each padded to an even length; sizes come from the file
    // and are checked against what it holds.
    for (qint64 i = 12; i + 8 <= taille;) {
        const QByteArray id = octets.mid(i, 4);
        const qint64 longueur = Double_Mot(d + i + 4);
        const qint64 debut = i + 8;
        if (id == "fmt ") {
            if (longueur < 16 || debut + 16 > taille)
                return Refus(cause, QStringLiteral("format illisible"));
            quint16 codage = Mot(d + debut);
            son.Canaux = Mot(d + debut + 2);
            // A rate too big for int turns negative and fails the range check below.
            son.Frequence = int(Double_Mot(d + debut + 4));
            son.Bits = Mot(d + debut + 14);
            if (codage == Extensible && longueur >= 40 && debut + 26 <= taille)
                codage = Mot(d + debut + 24);  // the sub-format's first two bytes
            son.Flottant = codage == Pcm_Flottant;
            const bool entiers = codage == Pcm && (son.Bits == 8 || son.Bits == 16 || son.Bits == 32);
            const bool flottants = son.Flottant && son.Bits == 32;
            if (!entiers && !flottants)
                return Refus(cause, QStringLiteral("codage %1 sur %2 bits non pris en charge")
                                        .arg(codage)
                                        .arg(son.Bits));
            if (son.Canaux < 1 || son.Canaux > 8 || son.Frequence < 1000 || son.Frequence > 384000)
                return Refus(cause, QStringLiteral("%1 canaux à %2 Hz non pris en charge")
                                        .arg(son.Canaux)
                                        .arg(son.Frequence));
            format_lu = true;
        } else if (id == "data") {
            if (!format_lu) return Refus(cause, QStringLiteral("données avant le format"));
            const qint64 present = qMin(longueur, taille - debut);
            // Drops a last frame cut short: 10 bytes of 4-byte frames keep 8. The checks on "fmt "
            // keep the divisor above zero.
            const qint64 utile = present - present % son.Octets_Par_Image();
            if (utile <= 0) return Refus(cause, QStringLiteral("aucun échantillon"));
            if (octets.data_ptr().isMutable()) {
                // The tail goes first, because its offset counts from the start of the file. From
                // here on d may no longer point into the buffer.
                octets.truncate(debut + utile);
                octets.remove(0, debut);
                son.Echantillons = std::move(octets);
            } else {
                // Bytes not owned, such as a bundled sound's: whoever lent them keeps them
                // for as long as the samples, which are read where they lie.
                son.Echantillons = QByteArray::fromRawData(d + debut, utile);
            }
            return son;
        }
        // An odd length skips its pad byte: 5 bytes starting at 20 lead to 26. The 64-bit sum
        // cannot wrap, so a huge length just ends the loop.
        i = debut + longueur + (longueur & 1);
    }
    return Refus(cause, format_lu ? QStringLiteral("aucun échantillon")
                                  : QStringLiteral("format introuvable"));
}

}  // namespace velistra
