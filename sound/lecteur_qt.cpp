// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/lecteur_qt.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QResource>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "sound/log.h"
#include "sound/sortie_audio.h"

namespace velistra {

namespace {


const QString Dossier = QStringLiteral(":/sons/");

// A sound that has not ended this long after its length has lost its server.
constexpr int Marge_Garde_Ms = 3000;

std::nullopt_t Refus(QString* cause, const QString& texte) {
    if (cause) *cause = texte;
    return std::nullopt;
}

// The outputs' thread: one for the process, off the window's. Stopped with the application,
// or left to the end of the process if anything there still holds it.
QThread* Fil_Des_Sons() {
    static QThread* fil = nullptr;
    if (!fil) {
        fil = new QThread;
        fil->setObjectName(QStringLiteral("velistra-sons"));
        fil->start();
        qAddPostRoutine([] {
            fil->quit();
            if (fil->wait(QDeadlineTimer(1000))) delete std::exchange(fil, nullptr);
        });
    }
    return fil;
}

}  // namespace

LecteurQt::LecteurQt(QObject* parent) : QObject(parent) {
    Garde_.setSingleShot(true);
    connect(&Garde_, &QTimer::timeout, this,
            [this] { Echec(QStringLiteral("la sortie audio ne répond plus")); });
}

LecteurQt::~LecteurQt() {
    if (!Sortie_) return;
    Sortie_->disconnect(this);
    Sortie_->deleteLater();  // on its thread, after what it was asked before
}

QString LecteurQt::Trouver(const QString& nom) {
    if (nom.isEmpty()) return {};
    const QFileInfo ici(QDir::current(), nom);
    if (ici.isFile() && ici.isReadable()) return ici.absoluteFilePath();
    if (QFile::exists(Dossier + nom)) return Dossier + nom;
    return {};
}

std::optional<QByteArray> LecteurQt::Lire(const QString& chemin, QString* cause) {
    QFile f;
    if (chemin.startsWith(u':')) {
        // A bundled sound is read where it lies, in the executable, for as long as it runs.
        const QResource bundled(chemin);
        if (bundled.isValid() && bundled.compressionAlgorithm() == QResource::NoCompression &&
            bundled.size() <= Taille_Max)
            return QByteArray::fromRawData(reinterpret_cast<const char*>(bundled.data()),
                                           bundled.size());
        f.setFileName(chemin);
        if (!f.open(QIODevice::ReadOnly)) return Refus(cause, f.errorString());
    } else {
        // The working directory is the player's: what was a file at the look-up may be a
        // FIFO or a device by now. Opened without waiting, and checked once open.
        const int fd = ::open(QFile::encodeName(chemin).constData(),
                              O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) return Refus(cause, QString::fromLocal8Bit(strerror(errno)));
        struct stat etat {};
        if (fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode)) {
            ::close(fd);
            return Refus(cause, QStringLiteral("pas un fichier ordinaire"));
        }
        if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return Refus(cause, f.errorString());
        }
    }
    // Read on the window's thread and held whole while it plays: the size is checked
    // before a byte is read, and only what was there then is read.
    const qint64 taille = f.size();
    if (taille > Taille_Max)
        return Refus(cause, QStringLiteral("fichier trop gros (%1 Mio, %2 Mio au plus)")
                                .arg(taille >> 20)
                                .arg(Taille_Max >> 20));
    QByteArray octets(taille, Qt::Uninitialized);
    const qint64 lus = f.read(octets.data(), taille);
    if (lus < 0) return Refus(cause, f.errorString());
    octets.truncate(lus);
    return octets;
}

int LecteurQt::Delai_Garde_Ms(qint64 duree_ms) {
    return int(std::clamp<qint64>(duree_ms, 0, INT_MAX - Marge_Garde_Ms) + Marge_Garde_Ms);
}

void LecteurQt::Nom_Fichier(const std::string& nom) {
    Nom_ = QString::fromStdString(nom);
}

void LecteurQt::Ouvrir() {
    Arreter();
    Son_.reset();
    Source_ = Trouver(Nom_);
    Ouvert_ = !Source_.isEmpty();
    if (!Ouvert_) {
        Cause_ = QStringLiteral("introuvable");
        return;
    }
    std::optional<QByteArray> octets = Lire(Source_, &Cause_);
    if (octets) Son_ = Lire_Wav(std::move(*octets), &Cause_);
}

void LecteurQt::Jouer() {
    Fin_Attendue_ = true;
    if (!Ouvert_ || !Son_)
        Echec(Cause_);  // else the queue would wait for this sound forever
    else
        Demarrer();
}

void LecteurQt::Fermer() {
    Ouvert_ = false;
    Fin_Attendue_ = false;
    Arreter();
}

void LecteurQt::Demarrer() {
    if (!Sortie_) {
        Sortie_ = new SortieAudio;
        Sortie_->moveToThread(Fil_Des_Sons());
        connect(Sortie_, &SortieAudio::Fini, this, &LecteurQt::Sortie_Finie);
        connect(Sortie_, &SortieAudio::Echec, this, &LecteurQt::Sortie_En_Echec);
    }
    const quint64 jeton = ++Jeton_;
    En_Cours_ = true;
    Garde_.start(Delai_Garde_Ms(Son_->Duree_Ms()));
    QMetaObject::invokeMethod(
        Sortie_, [sortie = Sortie_, jeton, son = *Son_] { sortie->Demarrer(jeton, son); },
        Qt::QueuedConnection);
}

void LecteurQt::Sortie_Finie(quint64 jeton) {
    if (jeton != Jeton_ || !En_Cours_) return;  // a sound stopped since
    En_Cours_ = false;
    Garde_.stop();
    Signaler_Fin();
}

void LecteurQt::Sortie_En_Echec(quint64 jeton, const QString& cause) {
    if (jeton == Jeton_ && En_Cours_) Echec(cause);
}

void LecteurQt::Arreter() {
    Garde_.stop();
    if (!En_Cours_) return;
    En_Cours_ = false;
    ++Jeton_;
    QMetaObject::invokeMethod(Sortie_, &SortieAudio::Arreter, Qt::QueuedConnection);
}

void LecteurQt::Echec(const QString& cause) {
    Arreter();
    // One line per file and per cause: a bad file fails each time it is played, a lost
    // sound server fails every file.
    if (!Avertis_.contains(Nom_) && !Avertis_.contains(cause)) {
        Avertis_.insert(Nom_);
        Avertir(cause, QStringLiteral("son %1 non joué : %2").arg(Nom_, cause));
    }
    Signaler_Fin();
}

void LecteurQt::Avertir(const QString& cle, const QString& texte) {
    if (Avertis_.contains(cle)) return;
    Avertis_.insert(cle);
    qCWarning(soundLog).noquote() << texte;
}

void LecteurQt::Signaler_Fin() {
    if (!Fin_Attendue_) return;
    Fin_Attendue_ = false;
    emit Fini();
}

}  // namespace velistra
