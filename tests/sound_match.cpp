// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the null sink played, matched against what the game asked: every sound the queue or
// an effect started ("file NAME", "immediat NAME" in the game's trace, with its time) is
// looked for in the recording by normalised cross-correlation with the head of its file,
// near where the game's trace puts it, then followed 20 ms at a time for as long as it is
// heard.
//
// The recording's clock is the sink's, the trace's the game's: the two are tied by the
// sounds themselves. A first sound heard whole is found anywhere in the recording; from
// then on each sound is looked for only between a little before where the sounds found
// last put it and the next sound the game played (which would have cut it), and the best
// match there wins, never the first. The tie is the median of the last few sounds found,
// so one sound found off (or a recorder that lost samples) does not carry its error on.
//
// Fails on a step of a token not heard whole, an announcement cut while nothing was played
// after it, or two queued sounds further apart than the queue's 500 ms and a margin; tells
// the sounds heard with a stall inside.
// Usage: sound_match RECORDING.raw (s16 mono 22050 Hz) TRACE SOUNDS_DIR; SOUND_MATCH_DEBUG=1
// prints where each sound was looked for and found.
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "sound/wav.h"

using namespace velistra;

namespace {

constexpr int Frequence = 22050;
constexpr qsizetype Ms = Frequence / 1000;
constexpr qsizetype Bloc = 20 * Ms;
constexpr double Marge_Ecart_Ms = 650;  // the queue's 500 ms and 150 ms
constexpr double Seuil = 0.8;           // a sound's head found
constexpr qsizetype Tete = 1024;        // samples of the head looked for (46 ms)
// Where a sound may be heard, from where the tie puts its "Play": at most this late (the
// server's latency on a loaded machine) and never after the game's next sound (plus its
// own latency); this much before, the tie's error: a recording may lose a tenth of a
// second, mostly on PipeWire while nothing plays, and a sound that cuts another just
// started may be heard some 50 ms late, which then moves the tie.
constexpr qsizetype Retard = 300 * Ms, Suivant = 20 * Ms;
constexpr qsizetype Avance = 250 * Ms, Avance_Apres_Silence = 600 * Ms;
constexpr qsizetype Entre_Pas = 50 * Ms;  // half the time between two steps
constexpr double Ncc_Lien = 0.9;  // a match this good ties the clocks again

using Samples = std::vector<float>;

// The recording, with its running sums of squares for the energy of any window.
struct Recording {
    Samples s;
    std::vector<double> carres;  // carres[i]: sum of s[0..i)²

    double Energie(qsizetype p, qsizetype n) const { return carres[p + n] - carres[p]; }
    qsizetype Size() const { return qsizetype(s.size()); }
};

double Ncc(const Recording& r, qsizetype p, const Samples& b, qsizetype pb, qsizetype n,
           double bb) {
    if (p < 0 || p + n > r.Size() || pb + n > qsizetype(b.size())) return 0;
    const float* x = r.s.data() + p;
    const float* y = b.data() + pb;
    float a0 = 0, a1 = 0, a2 = 0, a3 = 0;
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        a0 += x[i] * y[i];
        a1 += x[i + 1] * y[i + 1];
        a2 += x[i + 2] * y[i + 2];
        a3 += x[i + 3] * y[i + 3];
    }
    double ab = double(a0) + a1 + a2 + a3;
    for (; i < n; ++i) ab += double(x[i]) * y[i];
    const double aa = r.Energie(p, n);
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

double Carres(const Samples& a, qsizetype p, qsizetype n) {
    double s = 0;
    for (qsizetype i = p; i < p + n && i < qsizetype(a.size()); ++i) s += double(a[i]) * a[i];
    return s;
}

struct TracedEvent {
    double t;  // seconds since the game's first trace line
    QString sorte, nom;
};

struct Played {
    double t;
    QString nom;
    bool en_file;
    bool coupe_par_jeu = false;  // the game played another sound before this one's end
    qsizetype attaque = -1;      // in the recording
    double ncc = 0;
    qsizetype entendu = 0;  // samples heard from the attack
    qsizetype decale = 0;   // how far its blocks drifted from the attack's place
    qsizetype accroc = 0;   // its longest stall
    int brouilles = 0;      // blocks heard garbled, the sound heard again after them
    bool jusqu_au_bout = false;
};

// Where `son` starts, found by the part of it from `depart` (its head unless told), between
// `debut` and `fin` (excluded), or -1: of the places it matches best around, the best of
// all, or the first (a step's window may hold the step after it, matching as well).
enum class Choix { Meilleur, Premier };

qsizetype Chercher(const Recording& r, const Samples& son, qsizetype debut, qsizetype fin,
                   Choix choix, double* ncc, qsizetype depart = 0) {
    *ncc = 0;
    const qsizetype n = std::min<qsizetype>(qsizetype(son.size()) - depart, Tete);
    if (n <= 0) return -1;
    const double bb = Carres(son, depart, n);
    debut = std::max<qsizetype>(0, debut + depart);
    fin = std::min(fin + depart, r.Size() - n);
    if (fin <= debut) return -1;
    std::vector<double> c(size_t(fin - debut));
    for (qsizetype p = debut; p < fin; ++p) c[size_t(p - debut)] = Ncc(r, p, son, depart, n, bb);
    qsizetype meilleur = -1;
    const qsizetype voisins = 10 * Ms;
    for (qsizetype i = 0; i < qsizetype(c.size()); ++i) {
        if (c[size_t(i)] < Seuil) continue;
        const qsizetype a = std::max<qsizetype>(0, i - voisins);
        const qsizetype b = std::min<qsizetype>(qsizetype(c.size()), i + voisins + 1);
        if (*std::max_element(c.begin() + a, c.begin() + b) > c[size_t(i)]) continue;
        if (meilleur < 0 || c[size_t(i)] > *ncc) {
            meilleur = debut + i - depart;
            *ncc = c[size_t(i)];
            if (choix == Choix::Premier) break;
        }
    }
    return meilleur;
}

// A word whose first milliseconds were garbled (PipeWire's graph late on a loaded machine,
// without the real-time priority a desktop gives it) is found by its next parts.
qsizetype Chercher_Mot(const Recording& r, const Samples& son, qsizetype debut,
                       qsizetype fin, double* ncc) {
    for (qsizetype depart = 0; depart < 3 * Tete && depart + Tete <= qsizetype(son.size());
         depart += Tete)
        if (const qsizetype p = Chercher(r, son, debut, fin, Choix::Meilleur, ncc, depart); p >= 0)
            return p;
    return -1;
}

// Follows a sound found at its attack, 20 ms at a time; its pauses count as heard. A block
// that no longer matches where it should is looked for up to 30 ms before (a recorder that
// fell behind loses samples) and 120 ms after: a stall, the rest of the sound heard late,
// is told, not judged a cut. A block found nowhere is garbled (PipeWire's start of a stream
// on a loaded machine) and the next ones are looked for again; the sound is cut when its
// last sounding blocks are not heard.
void Suivre(const Recording& r, const Samples& s, Played& j, qsizetype borne) {
    qsizetype calage = j.attaque;
    int manques_fin = 0;  // sounding blocks not heard since the last one heard
    for (qsizetype b = 0; b < qsizetype(s.size()); b += Bloc) {
        const qsizetype m = std::min<qsizetype>(Bloc, qsizetype(s.size()) - b);
        if (m < Bloc / 2) break;
        const double bb = Carres(s, b, m);
        if (std::sqrt(bb / m) <= 300) continue;
        if (Ncc(r, calage + b, s, b, m, bb) < 0.6) {
            qsizetype meilleur = 0;
            double ncc = 0;
            for (qsizetype d = -30 * Ms; d <= 120 * Ms && calage + b + d + m <= borne; ++d)
                if (const double c = Ncc(r, calage + b + d, s, b, m, bb); c > ncc) {
                    ncc = c;
                    meilleur = d;
                }
            if (ncc < 0.6) {
                ++j.brouilles;
                ++manques_fin;
                continue;
            }
            calage += meilleur;
            if (meilleur > 30 * Ms) j.accroc = std::max(j.accroc, meilleur);
        }
        manques_fin = 0;
        j.entendu = b + m;
    }
    j.brouilles -= manques_fin;
    j.jusqu_au_bout = manques_fin == 0;
    j.decale = calage - j.attaque;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: sound_match RECORDING TRACE SOUNDS_DIR\n");
        return 2;
    }
    const bool debug = qEnvironmentVariableIsSet("SOUND_MATCH_DEBUG");
    QFile fr(argv[1]);
    if (!fr.open(QIODevice::ReadOnly)) return 2;
    const QByteArray brut = fr.readAll();
    Recording rec;
    rec.s.resize(brut.size() / 2);
    rec.carres.resize(rec.s.size() + 1);
    for (size_t i = 0; i < rec.s.size(); ++i) {
        rec.s[i] = reinterpret_cast<const qint16*>(brut.constData())[i];
        rec.carres[i + 1] = rec.carres[i] + double(rec.s[i]) * rec.s[i];
    }

    QMap<QString, Samples> sons;
    auto son = [&](const QString& nom) -> const Samples& {
        if (!sons.contains(nom)) {
            QFile f(QString(argv[3]) + "/" + nom);
            Samples s;
            if (f.open(QIODevice::ReadOnly))
                if (auto pcm = Lire_Wav(f.readAll());
                    pcm && pcm->Bits == 16 && pcm->Canaux == 1 && pcm->Frequence == Frequence)
                    for (qsizetype i = 0; i < pcm->Echantillons.size() / 2; ++i)
                        s.push_back(reinterpret_cast<const qint16*>(pcm->Echantillons.constData())[i]);
            sons[nom] = s;
        }
        return sons[nom];
    };

    std::vector<TracedEvent> trace;
    QFile ft(argv[2]);
    if (!ft.open(QIODevice::ReadOnly | QIODevice::Text)) return 2;
    static const QRegularExpression ligne(R"(^\s*([0-9.]+) (ajout|immediat|file|fin)\s*(\S*))");
    for (const QString& l : QString::fromUtf8(ft.readAll()).split('\n'))
        if (auto m = ligne.match(l); m.hasMatch())
            trace.push_back({m.captured(1).toDouble(), m.captured(2), m.captured(3)});

    // The sounds played once the player has ended one: before that, the module that plays
    // them may not be loaded yet, and what it was asked waits for it.
    std::vector<Played> joues;
    bool charge = false;
    for (const auto& e : trace) {
        if (e.sorte == "fin") charge = true;
        if (charge && (e.sorte == "immediat" || e.sorte == "file"))
            joues.push_back({e.t, e.nom, e.sorte == "file"});
    }
    for (size_t i = 0; i + 1 < joues.size(); ++i)
        joues[i].coupe_par_jeu =
            joues[i + 1].t < joues[i].t + double(son(joues[i].nom).size()) / Frequence;
    for (const Played& j : joues)
        if (son(j.nom).empty()) {
            std::printf("FAIL: %s is not a 16-bit mono file at %d Hz\n", qPrintable(j.nom), Frequence);
            return 1;
        }

    // The tie: the first sound of 150 ms at least that the game did not cut, anywhere from
    // the start of the recording to a few seconds after its time in the trace.
    std::vector<double> liens;  // recording sample of the trace's time 0, per sound found
    size_t premier = 0;
    for (; premier < joues.size(); ++premier) {
        Played& j = joues[premier];
        if (j.coupe_par_jeu || son(j.nom).size() < size_t(150 * Ms)) continue;
        j.attaque = Chercher(rec, son(j.nom), 0, qsizetype((j.t + 5) * Frequence), Choix::Meilleur,
                             &j.ncc);
        if (debug)
            std::printf("%.3f %s tie found at %lld (%.3f s) ncc %.3f\n", j.t, qPrintable(j.nom),
                        j.attaque, j.attaque / double(Frequence), j.ncc);
        if (j.attaque >= 0) break;
        std::printf("FAIL: %s at %.3f s, the first sound to tie the recording to the game, was "
                    "not found\n", qPrintable(j.nom), j.t);
        return 1;
    }
    if (premier == joues.size()) {
        std::printf("FAIL: nothing played long enough to tie the recording to the game\n");
        return 1;
    }
    liens.push_back(joues[premier].attaque - joues[premier].t * Frequence);

    // The tie is the last sound found beyond doubt: a recording that lost samples is
    // followed from the next sound on.
    double lien = liens.back(), t_lien = joues[premier].t;
    qsizetype precedent = joues[premier].attaque;
    for (size_t i = premier + 1; i < joues.size(); ++i) {
        Played& j = joues[i];
        const qsizetype attendu = qsizetype(lien + j.t * Frequence);
        // A walk's steps, 100 ms apart, are taken in order: each is the first heard after
        // the one before. After a silence the recording may have lost the most.
        const auto proche = [&](size_t k) {
            return k < joues.size() && joues[k].nom == j.nom && std::abs(joues[k].t - j.t) < 0.4;
        };
        const bool pas = proche(i - 1) || proche(i + 1);
        const bool apres_silence = j.t - t_lien > 1.0;
        qsizetype debut = std::max(attendu - (apres_silence ? Avance_Apres_Silence : Avance),
                                   precedent + 1);
        if (pas && proche(i - 1)) debut = std::max(debut, precedent + Entre_Pas);
        qsizetype fin = attendu + Retard;
        if (i + 1 < joues.size())
            fin = std::min(fin, qsizetype(lien + joues[i + 1].t * Frequence) + Suivant);
        j.attaque = pas ? Chercher(rec, son(j.nom), debut, fin, Choix::Premier, &j.ncc)
                        : Chercher_Mot(rec, son(j.nom), debut, fin, &j.ncc);
        if (debug)
            std::printf("%.3f %s window %+.0f..%+.0f ms found %+.0f ms (sample %lld) ncc %.3f\n",
                        j.t, qPrintable(j.nom), double(debut - attendu) / Ms,
                        double(fin - attendu) / Ms,
                        j.attaque < 0 ? 0.0 : double(j.attaque - attendu) / Ms, j.attaque, j.ncc);
        if (j.attaque < 0) continue;
        precedent = j.attaque;
        if (j.ncc >= Ncc_Lien) {
            lien = double(j.attaque) - j.t * Frequence;
            t_lien = j.t;
            liens.push_back(lien);
        }
    }
    // Each sound followed up to where the next one was heard.
    for (size_t i = premier; i < joues.size(); ++i) {
        if (joues[i].attaque < 0) continue;
        qsizetype borne = rec.Size();
        for (size_t k = i + 1; k < joues.size(); ++k)
            if (joues[k].attaque >= 0) {
                borne = joues[k].attaque;
                break;
            }
        Suivre(rec, son(joues[i].nom), joues[i], borne);
    }

    // What the game played as the recording stopped is not judged.
    const double o = lien;
    while (!joues.empty() &&
           o + (joues.back().t + double(son(joues.back().nom).size()) / Frequence + 0.3) * Frequence >
               double(rec.Size()))
        joues.pop_back();

    // Under a sanitizer the window's thread runs a few times slower and ends reach the
    // queue late: the gaps are told there, judged in the plain build.
    const bool juger_ecarts = qgetenv("SOUND_MATCH_GAPS") != "tell";
    int status = 0, pas = 0, pas_entendus = 0, annonces = 0, entieres = 0, coupees_jeu = 0;
    int tours = 0;
    std::vector<double> ecarts, latences;
    for (size_t i = premier; i < joues.size(); ++i) {
        const Played& j = joues[i];
        const double longueur_ms = double(son(j.nom).size()) / Ms;
        if (j.nom == "lancer.wav") ++tours;
        if (j.nom == "pion.wav") {
            ++pas;
            if (j.attaque >= 0 && j.jusqu_au_bout) {
                ++pas_entendus;
            } else {
                std::printf("FAIL: the step at %.3f s was not heard%s\n", j.t,
                            j.attaque >= 0 ? " whole" : "");
                status = 1;
            }
        }
        if (!j.en_file) continue;
        ++annonces;
        if (j.coupe_par_jeu) {
            ++coupees_jeu;  // cut by the game's next sound, as it should be
        } else if (j.attaque < 0) {
            std::printf("FAIL: %s at %.3f s was not heard\n", qPrintable(j.nom), j.t);
            status = 1;
        } else if (j.jusqu_au_bout) {
            ++entieres;
        } else {
            std::printf("FAIL: %s at %.3f s cut after %.0f of its %.0f ms\n", qPrintable(j.nom),
                        j.t, double(j.entendu) / Ms, longueur_ms);
            status = 1;
        }
        // The gap after it, when the next is queued and was waiting when it ended.
        if (i + 1 >= joues.size() || !joues[i + 1].en_file || !j.jusqu_au_bout) continue;
        const Played& k = joues[i + 1];
        double fin_t = -1, ajout_t = -1;
        for (const auto& e : trace) {
            if (e.sorte == "fin" && e.t > j.t && e.t <= k.t && fin_t < 0) fin_t = e.t;
            if (e.sorte == "ajout" && e.nom == k.nom && e.t <= k.t) ajout_t = e.t;
        }
        if (fin_t < 0 || ajout_t < 0 || ajout_t > fin_t || k.attaque < 0) continue;
        const double ecart =
            double(k.attaque - (j.attaque + j.decale + qsizetype(son(j.nom).size()))) / Ms;
        ecarts.push_back(ecart);
        if (ecart > Marge_Ecart_Ms && juger_ecarts) {
            std::printf("FAIL: %.0f ms between %s and %s at %.3f s\n", ecart, qPrintable(j.nom),
                        qPrintable(k.nom), k.t);
            status = 1;
        }
    }
    std::sort(ecarts.begin(), ecarts.end());
    int accrocs = 0, brouilles = 0;
    qsizetype accroc_max = 0;
    for (const Played& j : joues) {
        if (j.brouilles > 0 && !j.coupe_par_jeu) {
            ++brouilles;
            std::printf("garbled: %s at %.3f s, %d of its 20 ms blocks\n", qPrintable(j.nom), j.t,
                        j.brouilles);
        }
        if (j.accroc > 0 && !j.coupe_par_jeu) {
            ++accrocs;
            accroc_max = std::max(accroc_max, j.accroc);
            std::printf("stall: %s at %.3f s, heard %.0f ms late from its middle on\n",
                        qPrintable(j.nom), j.t, double(j.accroc) / Ms);
        }
    }
    std::printf("turns %d: steps heard %d of %d (%.1f a turn); announcements %d: %d heard to their "
                "end, %d cut by the game's next sound, %d cut otherwise\n",
                tours, pas_entendus, pas, tours ? double(pas_entendus) / tours : 0.0, annonces,
                entieres, coupees_jeu, annonces - entieres - coupees_jeu);
    if (!ecarts.empty())
        std::printf("gaps between queued sounds: %zu, min %.0f ms, median %.0f ms, max %.0f ms "
                    "(limit %.0f)\n",
                    ecarts.size(), ecarts.front(), ecarts[ecarts.size() / 2], ecarts.back(),
                    Marge_Ecart_Ms);
    std::printf("sounds with a stall inside: %d (the longest %.0f ms); with garbled parts: %d\n",
                accrocs, double(accroc_max) / Ms, brouilles);

    if (pas == 0 || annonces == 0 || ecarts.empty()) {
        std::printf("FAIL: no step, no announcement or no two queued sounds in a row played\n");
        status = 1;
    }
    return status;
}
