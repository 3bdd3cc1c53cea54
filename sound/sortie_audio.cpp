// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/sortie_audio.h"

#include <pulse/pulseaudio.h>

#include <cstdint>
#include <deque>

namespace velistra {

namespace {

// The stream's target length, from which the server sets the sink's own delay (about the
// longest a new sound waits behind the one it cuts), and what "Play" writes at once.
constexpr pa_usec_t Tampon_Us = 40 * PA_USEC_PER_MSEC;

pa_sample_spec Format_Pulse(const Son_Pcm& son) {
    pa_sample_spec s{};
    s.rate = uint32_t(son.Frequence);
    s.channels = uint8_t(son.Canaux);
    s.format = son.Flottant     ? PA_SAMPLE_FLOAT32LE
               : son.Bits == 8  ? PA_SAMPLE_U8
               : son.Bits == 16 ? PA_SAMPLE_S16LE
               : son.Bits == 32 ? PA_SAMPLE_S32LE
                                : PA_SAMPLE_INVALID;
    return s;
}

void Sans_Suite(pa_operation* o) {
    if (o) pa_operation_unref(o);
}

QString Raison(pa_context* c) {
    return QString::fromUtf8(pa_strerror(pa_context_errno(c)));
}

}  // namespace

// Everything below runs under the lock of the client's main loop: the calls from the
// player's thread take it, and the client's callbacks run with it held.
struct SortieAudio::Pulse {
    explicit Pulse(SortieAudio* q) : q(q) {}

    SortieAudio* q;
    pa_threaded_mainloop* boucle = nullptr;
    pa_mainloop_api* api = nullptr;
    pa_context* contexte = nullptr;
    bool contexte_pret = false;  // it reached the server once
    pa_stream* flux = nullptr;
    pa_sample_spec format_flux{};  // the stream's

    // The sound of now.
    quint64 jeton = 0;
    bool actif = false;  // started and neither ended, failed nor stopped
    QByteArray octets;
    pa_sample_spec format_son{};
    qsizetype ecrits = 0;
    int vidages = 0;  // flushes asked and not yet done by the server
    pa_time_event* fin = nullptr;
    pa_time_event* repos = nullptr;  // corks the stream a while after a sound's end
    std::deque<quint64> mesures;  // the sounds whose timing requests are in flight

    void Connecter();
    void Perdre_Contexte();
    void Ouvrir_Flux();
    void Fermer_Flux();
    void Lancer();
    void Ecrire(size_t n);
    void Couper(bool taire);
    void Finir(const QString* cause);

    static void Etat_Contexte(pa_context* c, void* moi);
    static void Etat_Flux(pa_stream* s, void* moi);
    static void Demande(pa_stream* s, size_t n, void* moi);
    static void Mesure(pa_stream* s, int reussi, void* moi);
    static void Echeance(pa_mainloop_api* api, pa_time_event* e, const struct timeval*, void* moi);
    static void Repos(pa_mainloop_api* api, pa_time_event* e, const struct timeval*, void* moi);
    static void Vide(pa_stream* s, int reussi, void* moi);
};

void SortieAudio::Pulse::Connecter() {
    if (contexte) return;  // ready or on its way
    contexte_pret = false;
    pa_proplist* p = pa_proplist_new();
    pa_proplist_sets(p, PA_PROP_APPLICATION_NAME, "Velistra");
    pa_proplist_sets(p, PA_PROP_MEDIA_ROLE, "game");
    contexte = pa_context_new_with_proplist(api, "Velistra", p);
    pa_proplist_free(p);
    pa_context_set_state_callback(contexte, &Etat_Contexte, this);
    // A failure here comes back through the state callback.
    pa_context_connect(contexte, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr);
}

// The server went away, or was never there: the next sound connects again.
void SortieAudio::Pulse::Perdre_Contexte() {
    const QString cause = contexte_pret ? QStringLiteral("serveur de sons perdu (%1)").arg(Raison(contexte))
                                        : QStringLiteral("aucun serveur de sons (%1)").arg(Raison(contexte));
    if (flux) {
        pa_stream_set_state_callback(flux, nullptr, nullptr);
        pa_stream_set_write_callback(flux, nullptr, nullptr);
        pa_stream_unref(std::exchange(flux, nullptr));
        vidages = 0;
    }
    pa_context_set_state_callback(contexte, nullptr, nullptr);
    pa_context_unref(std::exchange(contexte, nullptr));
    mesures.clear();
    Finir(&cause);
}

void SortieAudio::Pulse::Ouvrir_Flux() {
    pa_channel_map carte;
    pa_channel_map_init_extend(&carte, format_son.channels, PA_CHANNEL_MAP_WAVEEX);
    flux = pa_stream_new(contexte, "Velistra", &format_son, &carte);
    if (!flux) {
        const QString cause = QStringLiteral("flux refusé (%1)").arg(Raison(contexte));
        Finir(&cause);
        return;
    }
    format_flux = format_son;
    pa_stream_set_state_callback(flux, &Etat_Flux, this);
    pa_stream_set_write_callback(flux, &Demande, this);
    pa_buffer_attr attr;
    attr.maxlength = uint32_t(-1);
    attr.tlength = uint32_t(pa_usec_to_bytes(Tampon_Us, &format_flux));
    attr.prebuf = uint32_t(-1);
    attr.minreq = uint32_t(-1);
    attr.fragsize = uint32_t(-1);
    // Corked while silent: the server then renders nothing for the game.
    const auto drapeaux = pa_stream_flags_t(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY);
    if (pa_stream_connect_playback(flux, nullptr, &attr, drapeaux, nullptr, nullptr) < 0) {
        Fermer_Flux();
        const QString cause = QStringLiteral("flux refusé (%1)").arg(Raison(contexte));
        Finir(&cause);
    }
}

void SortieAudio::Pulse::Fermer_Flux() {
    if (!flux) return;
    pa_stream_set_state_callback(flux, nullptr, nullptr);
    pa_stream_set_write_callback(flux, nullptr, nullptr);
    if (pa_stream_get_state(flux) == PA_STREAM_READY) pa_stream_disconnect(flux);
    pa_stream_unref(std::exchange(flux, nullptr));
    mesures.clear();
    vidages = 0;
}

// The stream is ready and a sound waits: what the stream still holds is dropped, the new
// samples follow at once.
void SortieAudio::Pulse::Lancer() {
    if (!pa_sample_spec_equal(&format_flux, &format_son)) {
        // A file of another format (one of the player's own): a stream of its format.
        Fermer_Flux();
        Ouvrir_Flux();
        return;
    }
    // The new samples once the server has flushed: PipeWire's server flushes on its own
    // thread and could drop what was written after the flush was asked (a step then heard
    // late or not at all).
    ++vidages;
    Sans_Suite(pa_stream_flush(flux, &Vide, this));
}

void SortieAudio::Pulse::Vide(pa_stream* s, int, void* moi) {
    auto* p = static_cast<Pulse*>(moi);
    if (s != p->flux || p->vidages == 0 || --p->vidages > 0) return;  // another flush follows
    if (!p->actif || p->ecrits > 0) return;
    p->Ecrire(pa_usec_to_bytes(Tampon_Us, &p->format_flux));
    Sans_Suite(pa_stream_cork(s, 0, nullptr, nullptr));
    // Now, without waiting for the stream's start threshold, which a server may set above
    // what was written.
    Sans_Suite(pa_stream_trigger(s, nullptr, nullptr));
}

void SortieAudio::Pulse::Ecrire(size_t n) {
    if (!actif || vidages > 0 || !flux || pa_stream_get_state(flux) != PA_STREAM_READY) return;
    const qsizetype reste = octets.size() - ecrits;
    const size_t image = pa_frame_size(&format_flux);
    size_t longueur = std::min<size_t>(n, size_t(reste));
    if (longueur < size_t(reste)) longueur -= longueur % image;
    if (longueur == 0) return;
    pa_stream_write(flux, octets.constData() + ecrits, longueur, nullptr, 0, PA_SEEK_RELATIVE);
    ecrits += qsizetype(longueur);
    if (ecrits < octets.size()) return;
    // All handed over: a sound shorter than the stream's start threshold starts now, and
    // its end is due once what the stream holds and the sink's own delay have been played.
    Sans_Suite(pa_stream_trigger(flux, nullptr, nullptr));
    mesures.push_back(jeton);
    Sans_Suite(pa_stream_update_timing_info(flux, &Mesure, this));
}

// The sound of now stops: no end is reported for it; `taire` drops what the stream holds.
void SortieAudio::Pulse::Couper(bool taire) {
    actif = false;
    if (fin) api->time_free(std::exchange(fin, nullptr));
    if (repos) api->time_free(std::exchange(repos, nullptr));
    if (taire && flux && pa_stream_get_state(flux) == PA_STREAM_READY) {
        Sans_Suite(pa_stream_flush(flux, nullptr, nullptr));
        Sans_Suite(pa_stream_cork(flux, 1, nullptr, nullptr));
    }
}

// Reports the end of the sound of now, heard or failed.
void SortieAudio::Pulse::Finir(const QString* cause) {
    if (!actif) return;
    const quint64 j = jeton;
    // A sound heard to its end keeps its last samples, should the server be late: the
    // stream is corked a while later, unless another sound starts.
    Couper(cause != nullptr);
    if (cause) {
        emit q->Echec(j, *cause);
        return;
    }
    timeval quand;
    pa_timeval_add(pa_gettimeofday(&quand), 500 * PA_USEC_PER_MSEC);
    repos = api->time_new(api, &quand, &Repos, this);
    emit q->Fini(j);
}

void SortieAudio::Pulse::Etat_Contexte(pa_context* c, void* moi) {
    auto* p = static_cast<Pulse*>(moi);
    switch (pa_context_get_state(c)) {
        case PA_CONTEXT_READY:
            p->contexte_pret = true;
            if (p->actif && !p->flux) p->Ouvrir_Flux();
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED: p->Perdre_Contexte(); break;
        default: break;
    }
}

void SortieAudio::Pulse::Etat_Flux(pa_stream* s, void* moi) {
    auto* p = static_cast<Pulse*>(moi);
    switch (pa_stream_get_state(s)) {
        case PA_STREAM_READY:
            if (p->actif && p->ecrits == 0) p->Lancer();
            break;
        case PA_STREAM_FAILED:
        case PA_STREAM_TERMINATED: {
            const QString cause = QStringLiteral("flux perdu (%1)").arg(Raison(p->contexte));
            p->Fermer_Flux();
            p->Finir(&cause);
            break;
        }
        default: break;
    }
}

// The server's first request takes all that is left, not only what it asked: fed 40 ms at
// a time, a word ran dry for 60 ms when this thread was not scheduled in time on a loaded
// machine. (The whole sound written before the stream starts is lost on PulseAudio, hence
// 40 ms first.) "Play" and "Close" flush what the server holds, so the latency is the same.
void SortieAudio::Pulse::Demande(pa_stream*, size_t, void* moi) {
    static_cast<Pulse*>(moi)->Ecrire(SIZE_MAX);
}

void SortieAudio::Pulse::Mesure(pa_stream* s, int reussi, void* moi) {
    auto* p = static_cast<Pulse*>(moi);
    if (p->mesures.empty()) return;
    const quint64 j = p->mesures.front();
    p->mesures.pop_front();
    if (j != p->jeton || !p->actif) return;  // a sound stopped since
    // The time until the last sample written is played: what the stream still holds, the
    // sink's delay and the way to it. Without it, the sound's whole length.
    pa_usec_t reste = pa_bytes_to_usec(uint64_t(p->octets.size()), &p->format_flux);
    int negatif = 0;
    if (reussi) {
        pa_usec_t latence = 0;
        if (pa_stream_get_latency(s, &latence, &negatif) == 0) reste = negatif ? 0 : latence;
    }
    timeval quand;
    pa_timeval_add(pa_gettimeofday(&quand), reste);
    if (p->fin) p->api->time_free(p->fin);
    p->fin = p->api->time_new(p->api, &quand, &Echeance, p);
}

void SortieAudio::Pulse::Echeance(pa_mainloop_api* api, pa_time_event* e, const timeval*,
                                  void* moi) {
    auto* p = static_cast<Pulse*>(moi);
    api->time_free(e);
    p->fin = nullptr;
    p->Finir(nullptr);
}

void SortieAudio::Pulse::Repos(pa_mainloop_api* api, pa_time_event* e, const timeval*, void* moi) {
    auto* p = static_cast<Pulse*>(moi);
    api->time_free(e);
    p->repos = nullptr;
    if (p->flux && pa_stream_get_state(p->flux) == PA_STREAM_READY)
        Sans_Suite(pa_stream_cork(p->flux, 1, nullptr, nullptr));
}

SortieAudio::SortieAudio(QObject* parent) : QObject(parent), P_(std::make_unique<Pulse>(this)) {
    P_->boucle = pa_threaded_mainloop_new();
    P_->api = pa_threaded_mainloop_get_api(P_->boucle);
    pa_threaded_mainloop_set_name(P_->boucle, "velistra-pulse");
    pa_threaded_mainloop_start(P_->boucle);
    // The stream opens with the first sound; the connection starts now.
    pa_threaded_mainloop_lock(P_->boucle);
    P_->Connecter();
    pa_threaded_mainloop_unlock(P_->boucle);
}

SortieAudio::~SortieAudio() {
    pa_threaded_mainloop_lock(P_->boucle);
    P_->Couper(false);
    P_->Fermer_Flux();
    if (P_->contexte) {
        pa_context_set_state_callback(P_->contexte, nullptr, nullptr);
        pa_context_disconnect(P_->contexte);
        pa_context_unref(std::exchange(P_->contexte, nullptr));
    }
    pa_threaded_mainloop_unlock(P_->boucle);
    pa_threaded_mainloop_stop(P_->boucle);
    pa_threaded_mainloop_free(P_->boucle);
}

void SortieAudio::Demarrer(quint64 jeton, const Son_Pcm& son) {
    pa_threaded_mainloop_lock(P_->boucle);
    Pulse& p = *P_;
    p.Couper(false);  // its samples are flushed when the new ones are written
    p.jeton = jeton;
    p.octets = son.Echantillons;
    p.format_son = Format_Pulse(son);
    p.ecrits = 0;
    p.actif = true;
    if (!pa_sample_spec_valid(&p.format_son)) {
        const QString cause = QStringLiteral("format de son non pris en charge");
        p.Finir(&cause);
    } else if (p.octets.isEmpty()) {
        p.Finir(nullptr);  // nothing to hear
    } else if (!p.contexte) {
        p.Connecter();  // the stream opens once the server answers
    } else if (p.flux && pa_stream_get_state(p.flux) == PA_STREAM_READY) {
        p.Lancer();
    } else if (!p.flux && pa_context_get_state(p.contexte) == PA_CONTEXT_READY) {
        p.Ouvrir_Flux();
    }
    // Otherwise the connection or the stream is on its way and starts the sound when ready.
    pa_threaded_mainloop_unlock(P_->boucle);
}

void SortieAudio::Arreter() {
    pa_threaded_mainloop_lock(P_->boucle);
    P_->Couper(true);
    pa_threaded_mainloop_unlock(P_->boucle);
}

}  // namespace velistra
