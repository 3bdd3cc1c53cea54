// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// From "Play" to the first sample recorded on the null sink's monitor, for the game's output
// (the PulseAudio client), its stream kept open as the game keeps it. Qt's audio sink, once
// measured beside it, is gone from the build; its figures stay in docs/sounds.md. A recorder of its own reads the monitor in 2 ms
// fragments and stamps each on arrival: a sample counts as heard when the fragment that
// holds it arrives, an upper bound of when the server played it. Then the process's CPU
// over a few seconds of silence with the stream open, the recorder gone.
// Usage: bench_son pulse FILE.wav [PLAYS] [IDLE_S]; PULSE_SERVER names the server.
// Prints: candidate=... plays=N heard=N p50_ms=... p95_ms=... max_ms=... idle_cpu_ms=...
#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <pulse/pulseaudio.h>
#include <sys/resource.h>
#include <vector>

#include "sound/sortie_audio.h"
#include "sound/wav.h"

using namespace velistra;

namespace {

double Maintenant_Ms() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double Cpu_Ms() {
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// The monitor, read as float mono at its own rate; `Attendre` arms it at a "Play" and
// `Entendu` gives the arrival time of the first sample above the threshold since then.
class Recorder {
  public:
    bool Demarrer() {
        boucle_ = pa_threaded_mainloop_new();
        pa_threaded_mainloop_start(boucle_);
        pa_threaded_mainloop_lock(boucle_);
        contexte_ = pa_context_new(pa_threaded_mainloop_get_api(boucle_), "bench_son");
        pa_context_set_state_callback(contexte_, [](pa_context*, void* b) {
            pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(b), 0);
        }, boucle_);
        pa_context_connect(contexte_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr);
        while (pa_context_get_state(contexte_) != PA_CONTEXT_READY) {
            if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(contexte_))) return false;
            pa_threaded_mainloop_wait(boucle_);
        }
        pa_sample_spec s{PA_SAMPLE_FLOAT32LE, 48000, 1};
        flux_ = pa_stream_new(contexte_, "moniteur", &s, nullptr);
        pa_stream_set_read_callback(flux_, &Lire, this);
        pa_buffer_attr a{uint32_t(-1), uint32_t(-1), uint32_t(-1), uint32_t(-1), 0};
        a.fragsize = uint32_t(pa_usec_to_bytes(2000, &s));
        pa_stream_connect_record(flux_, "null.monitor", &a,
                                 pa_stream_flags_t(PA_STREAM_ADJUST_LATENCY | PA_STREAM_FIX_RATE));
        pa_threaded_mainloop_unlock(boucle_);
        return true;
    }
    // Gone before the idle CPU is measured: its 2 ms fragments are not the player's.
    void Arreter() {
        pa_threaded_mainloop_lock(boucle_);
        pa_stream_disconnect(flux_);
        pa_stream_unref(flux_);
        pa_context_disconnect(contexte_);
        pa_context_unref(contexte_);
        pa_threaded_mainloop_unlock(boucle_);
        pa_threaded_mainloop_stop(boucle_);
        pa_threaded_mainloop_free(boucle_);
    }
    void Attendre() {
        std::lock_guard l(m_);
        arme_ = true;
        entendu_ = -1;
    }
    double Entendu() {
        std::lock_guard l(m_);
        return entendu_;
    }

  private:
    static void Lire(pa_stream* s, size_t, void* moi) {
        auto* e = static_cast<Recorder*>(moi);
        const double arrivee = Maintenant_Ms();
        const void* d;
        size_t n;
        while (pa_stream_readable_size(s) > 0 && pa_stream_peek(s, &d, &n) == 0) {
            if (n == 0) break;
            if (d) {
                std::lock_guard l(e->m_);
                const auto* x = static_cast<const float*>(d);
                for (size_t i = 0; e->arme_ && i < n / sizeof(float); ++i)
                    if (std::abs(x[i]) > 0.02f) {
                        e->entendu_ = arrivee;
                        e->arme_ = false;
                    }
            }
            pa_stream_drop(s);
        }
    }
    pa_threaded_mainloop* boucle_ = nullptr;
    pa_context* contexte_ = nullptr;
    pa_stream* flux_ = nullptr;
    std::mutex m_;
    bool arme_ = false;
    double entendu_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_son pulse FILE.wav [PLAYS] [IDLE_S]\n");
        return 2;
    }
    if (QString(argv[1]) != QLatin1String("pulse")) return 2;
    QFile f(argv[2]);
    if (!f.open(QIODevice::ReadOnly)) return 2;
    const auto son = Lire_Wav(f.readAll());
    if (!son || son->Bits != 16) return 2;
    const int parties = argc > 3 ? atoi(argv[3]) : 100;
    const int repos_s = argc > 4 ? atoi(argv[4]) : 10;

    Recorder rec;
    if (!rec.Demarrer()) {
        std::fprintf(stderr, "bench_son: no sound server\n");
        return 1;
    }
    // The game's output on a thread of its own, as the game runs it.
    QThread fil;
    fil.start();
    auto* sortie = new SortieAudio;
    sortie->moveToThread(&fil);
    auto jouer = [&](quint64 jeton) {
        QMetaObject::invokeMethod(sortie, [sortie, jeton, s = *son] { sortie->Demarrer(jeton, s); });
    };
    auto attendre = [&](int ms) {
        QEventLoop boucle;
        QTimer::singleShot(ms, &boucle, &QEventLoop::quit);
        boucle.exec();
    };
    // The stream opened by a first sound, unmeasured, and heard: a null sink renders its
    // first two seconds ahead as its server starts, which holds back any sound meanwhile.
    rec.Attendre();
    jouer(1);
    for (int i = 0; i < 50 && rec.Entendu() < 0; ++i) attendre(100);
    if (rec.Entendu() < 0) {
        std::fprintf(stderr, "bench_son: the first sound was not heard within 5 s\n");
        return 1;
    }
    attendre(500);

    std::vector<double> delais;
    int entendus = 0;
    for (int i = 0; i < parties; ++i) {
        rec.Attendre();
        const double debut = Maintenant_Ms();
        jouer(quint64(i + 2));
        // Played at random phases of the server's own periods.
        attendre(250 + int(QRandomGenerator::global()->bounded(100)));
        // A play not heard is slower than any heard: it counts, as 10 s.
        const double entendu = rec.Entendu();
        delais.push_back(entendu >= 0 ? entendu - debut : 1e4);
        if (entendu >= 0) ++entendus;
    }
    attendre(500);
    rec.Arreter();
    const double cpu = Cpu_Ms();
    attendre(repos_s * 1000);
    const double repos = Cpu_Ms() - cpu;

    std::sort(delais.begin(), delais.end());
    auto centile = [&](double p) {
        return delais.empty() ? -1 : delais[std::min(delais.size() - 1, size_t(p * delais.size()))];
    };
    std::printf("candidate=%s plays=%d heard=%d p50_ms=%.1f p95_ms=%.1f max_ms=%.1f idle_cpu_ms=%.1f\n",
                argv[1], parties, entendus, centile(0.5), centile(0.95),
                delais.empty() ? -1.0 : delais.back(), repos * 10.0 / std::max(1, repos_s));
    QMetaObject::invokeMethod(sortie, [sortie] { delete sortie; }, Qt::BlockingQueuedConnection);
    fil.quit();
    fil.wait();
    std::fflush(stdout);
    return 0;
}
