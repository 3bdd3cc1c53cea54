// What the null sink played, matched against what the game asked: every sound the queue or
// an effect started ("file NAME", "immediat NAME" in the game's trace, with its time) is
// looked for in the recording by normalised cross-correlation with its file, and followed
// 20 ms at a time for as long as it is heard.
// Fails on a step of a token not heard, an announcement cut while nothing was played after
// it, or two queued sounds further apart than the queue's 500 ms and a margin.
// Usage: sound_match RECORDING.raw (s16 mono 22050 Hz) TRACE SOUNDS_DIR; SOUND_MATCH_DEBUG=1
// prints each block of each sound with its correlation.
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "wav.h"

using namespace velistra;

namespace {

constexpr int Frequence = 22050;
constexpr int Bloc = Frequence / 50;  // 20 ms
constexpr double Marge_Ecart_Ms = 650;  // the queue's 500 ms and 150 ms

using Samples = std::vector<float>;

double Ncc(const Samples& a, qsizetype pa, const Samples& b, qsizetype pb, qsizetype n) {
    if (pa < 0 || pa + n > qsizetype(a.size()) || pb + n > qsizetype(b.size())) return 0;
    double ab = 0, aa = 0, bb = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const double x = a[pa + i], y = b[pb + i];
        ab += x * y;
        aa += x * x;
        bb += y * y;
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

double Efficace(const Samples& a, qsizetype p, qsizetype n) {
    double s = 0;
    for (qsizetype i = p; i < p + n && i < qsizetype(a.size()); ++i) s += double(a[i]) * a[i];
    return std::sqrt(s / n);
}

struct Evenement {
    double t;  // seconds since the game started
    QString sorte, nom;
};

struct Joue {
    double t;
    QString nom;
    bool en_file;
    qsizetype attaque = -1;     // in the recording
    qsizetype entendu = 0;      // samples heard from the attack
    bool jusqu_au_bout = false;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: sound_match RECORDING TRACE SOUNDS_DIR\n");
        return 2;
    }
    QFile r(argv[1]);
    if (!r.open(QIODevice::ReadOnly)) return 2;
    const QByteArray brut = r.readAll();
    Samples rec(brut.size() / 2);
    for (size_t i = 0; i < rec.size(); ++i)
        rec[i] = reinterpret_cast<const qint16*>(brut.constData())[i];

    QMap<QString, Samples> sons;
    auto son = [&](const QString& nom) -> const Samples& {
        if (!sons.contains(nom)) {
            QFile f(QString(argv[3]) + "/" + nom);
            Samples s;
            if (f.open(QIODevice::ReadOnly))
                if (auto pcm = Lire_Wav(f.readAll()); pcm && pcm->Bits == 16 && pcm->Canaux == 1)
                    for (qsizetype i = 0; i < pcm->Echantillons.size() / 2; ++i)
                        s.push_back(reinterpret_cast<const qint16*>(pcm->Echantillons.constData())[i]);
            sons[nom] = s;
        }
        return sons[nom];
    };

    std::vector<Evenement> trace;
    QFile t(argv[2]);
    if (!t.open(QIODevice::ReadOnly | QIODevice::Text)) return 2;
    static const QRegularExpression ligne(R"(^\s*([0-9.]+) (ajout|immediat|file|fin)\s*(\S*))");
    for (const QString& l : QString::fromUtf8(t.readAll()).split('\n'))
        if (auto m = ligne.match(l); m.hasMatch())
            trace.push_back({m.captured(1).toDouble(), m.captured(2), m.captured(3)});

    std::vector<Joue> joues;
    for (const auto& e : trace)
        if (e.sorte == "immediat" || e.sorte == "file") joues.push_back({e.t, e.nom, e.sorte == "file"});
    if (joues.empty() || son(joues[0].nom).empty()) {
        std::printf("FAIL: nothing played, or its file unknown\n");
        return 1;
    }

    // The first sound, found anywhere in the first 30 s, sets the recording's clock; each
    // sound found after it sets it again.
    double decalage = 0;  // recording sample of the game's time 0
    qsizetype precedent = -1;
    double t_precedent = 0;
    for (size_t i = 0; i < joues.size(); ++i) {
        Joue& j = joues[i];
        const Samples& s = son(j.nom);
        if (s.empty()) continue;
        const qsizetype n = std::min<qsizetype>(s.size(), 1024);
        qsizetype debut, fin;
        if (i == 0) {
            debut = 0;
            fin = std::min<qsizetype>(rec.size(), 30 * Frequence);
        } else {
            const qsizetype attendu = qsizetype(decalage + j.t * Frequence);
            // As far after the sound before as the game played it, give or take 60 ms: a
            // step matches itself a few milliseconds off.
            const qsizetype apres = qsizetype((j.t - t_precedent) * Frequence) - Frequence * 6 / 100;
            debut = std::max(precedent + std::max<qsizetype>(1, apres), attendu - Frequence * 3 / 10);
            fin = std::min<qsizetype>(rec.size(), attendu + Frequence);
        }
        for (qsizetype p = debut; p < fin; ++p) {
            if (Ncc(rec, p, s, 0, n) < 0.8) continue;
            // A voice's vowel matches itself a few pitch periods off: the best within 30 ms.
            qsizetype meilleur = p;
            for (qsizetype q = p; q < p + Frequence * 3 / 100; ++q)
                if (Ncc(rec, q, s, 0, n) > Ncc(rec, meilleur, s, 0, n)) meilleur = q;
            j.attaque = precedent = meilleur;
            break;
        }
        if (qEnvironmentVariableIsSet("SOUND_MATCH_DEBUG"))
            std::printf("%.3f %s window %lld-%lld found %lld (%.3f s)\n", j.t, qPrintable(j.nom),
                        debut, fin, j.attaque, j.attaque / double(Frequence));
        if (j.attaque < 0) continue;
        decalage = j.attaque - j.t * Frequence;
        t_precedent = j.t;
        // Followed while its sounding blocks match; its pauses count as heard. A block that
        // no longer matches where it should is looked for up to 30 ms around: a recorder
        // that fell behind on a loaded machine loses samples, which shifts what follows.
        j.jusqu_au_bout = true;
        qsizetype calage = j.attaque;
        for (qsizetype b = 0; b < qsizetype(s.size()); b += Bloc) {
            const qsizetype m = std::min<qsizetype>(Bloc, s.size() - b);
            if (m < Bloc / 2) break;
            if (Efficace(s, b, m) > 300 && Ncc(rec, calage + b, s, b, m) < 0.6) {
                qsizetype meilleur = 0;
                double ncc = 0;
                for (qsizetype d = -Frequence * 3 / 100; d <= Frequence * 3 / 100; ++d)
                    if (const double c = Ncc(rec, calage + b + d, s, b, m); c > ncc) {
                        ncc = c;
                        meilleur = d;
                    }
                if (ncc < 0.6) {
                    j.jusqu_au_bout = false;
                    break;
                }
                calage += meilleur;
            }
            j.entendu = b + m;
        }
    }

    // What the game played as the recording stopped is not judged.
    while (!joues.empty() && joues.back().attaque < 0 &&
           decalage + (joues.back().t + double(son(joues.back().nom).size()) / Frequence) * Frequence >
               double(rec.size()))
        joues.pop_back();

    int status = 0, pas = 0, pas_entendus = 0, annonces = 0, entieres = 0, coupees_jeu = 0;
    int tours = 0;
    std::vector<double> ecarts;
    for (size_t i = 0; i < joues.size(); ++i) {
        const Joue& j = joues[i];
        const double longueur_s = double(son(j.nom).size()) / Frequence;
        if (j.nom == "lancer.wav") ++tours;
        if (j.nom == "pion.wav") {
            ++pas;
            if (j.attaque >= 0) ++pas_entendus;
            else std::printf("FAIL: the step at %.3f s was not heard\n", j.t);
        }
        if (!j.en_file) continue;
        if (j.attaque + qsizetype(son(j.nom).size()) > qsizetype(rec.size())) continue;  // ditto
        ++annonces;
        const bool suivi = i + 1 < joues.size() && joues[i + 1].t < j.t + longueur_s;
        if (j.attaque < 0 && suivi && joues[i + 1].t - j.t < 0.1) {
            ++coupees_jeu;  // cut before it could be heard
            continue;
        }
        if (j.attaque < 0) {
            std::printf("FAIL: %s at %.3f s was not heard\n", qPrintable(j.nom), j.t);
            status = 1;
            continue;
        }
        if (j.jusqu_au_bout) ++entieres;
        else if (suivi) ++coupees_jeu;  // cut by the game's next sound, as it should be
        else {
            std::printf("FAIL: %s at %.3f s cut after %.0f of its %.0f ms\n", qPrintable(j.nom),
                        j.t, j.entendu * 1000.0 / Frequence, longueur_s * 1000);
            status = 1;
        }
        // The gap after it, when the next is queued and was waiting when it ended.
        if (i + 1 >= joues.size() || !joues[i + 1].en_file || !j.jusqu_au_bout) continue;
        const Joue& k = joues[i + 1];
        double fin_t = -1, ajout_t = -1;
        for (const auto& e : trace) {
            if (e.sorte == "fin" && e.t > j.t && e.t <= k.t && fin_t < 0) fin_t = e.t;
            if (e.sorte == "ajout" && e.nom == k.nom && e.t <= k.t) ajout_t = e.t;
        }
        if (fin_t < 0 || ajout_t < 0 || ajout_t > fin_t || k.attaque < 0) continue;
        const double ecart = (k.attaque - (j.attaque + qsizetype(son(j.nom).size()))) * 1000.0 / Frequence;
        ecarts.push_back(ecart);
        if (ecart > Marge_Ecart_Ms) {
            std::printf("FAIL: %.0f ms between %s and %s at %.3f s\n", ecart, qPrintable(j.nom),
                        qPrintable(k.nom), k.t);
            status = 1;
        }
    }
    if (pas_entendus < pas) status = 1;
    std::sort(ecarts.begin(), ecarts.end());
    std::printf("turns %d: steps heard %d of %d (%.1f a turn); announcements %d: %d heard to their "
                "end, %d cut by the game's next sound, %d cut otherwise\n",
                tours, pas_entendus, pas, tours ? double(pas_entendus) / tours : 0.0, annonces,
                entieres, coupees_jeu, annonces - entieres - coupees_jeu);
    if (!ecarts.empty())
        std::printf("gaps between queued sounds: %zu, median %.0f ms, max %.0f ms (limit %.0f)\n",
                    ecarts.size(), ecarts[ecarts.size() / 2], ecarts.back(), Marge_Ecart_Ms);
    if (pas == 0 || annonces == 0) {
        std::printf("FAIL: no step or no announcement played\n");
        status = 1;
    }
    return status;
}
