#include "sortie_audio.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <algorithm>
#include <climits>

namespace velistra {

namespace {

QAudioFormat Format(const Son_Pcm& son) {
    QAudioFormat f;
    f.setSampleRate(son.Frequence);
    f.setChannelCount(son.Canaux);
    f.setSampleFormat(son.Flottant     ? QAudioFormat::Float
                      : son.Bits == 8  ? QAudioFormat::UInt8
                      : son.Bits == 16 ? QAudioFormat::Int16
                                       : QAudioFormat::Int32);
    return f;
}

QString Texte(QAudio::Error e) {
    switch (e) {
        case QAudio::OpenError: return QStringLiteral("sortie audio impossible à ouvrir");
        case QAudio::IOError: return QStringLiteral("erreur d'écriture vers la sortie audio");
        case QAudio::FatalError: return QStringLiteral("sortie audio perdue");
        default: return QStringLiteral("sortie audio en défaut");
    }
}

}  // namespace

SortieAudio::SortieAudio(QObject* parent) : QObject(parent) {
    Fin_.setSingleShot(true);
    connect(&Fin_, &QTimer::timeout, this, [this] {
        Liberer();
        emit Fini(Jeton_);
    });
}

SortieAudio::~SortieAudio() {
    if (Sortie_) {
        Sortie_->disconnect(this);
        Sortie_->stop();  // deleted with its parent
    }
}

void SortieAudio::Demarrer(quint64 jeton, const Son_Pcm& son) {
    Liberer();
    Jeton_ = jeton;
    const QAudioDevice appareil = QMediaDevices::defaultAudioOutput();
    if (appareil.isNull()) {
        emit Echec(jeton, QStringLiteral("aucune sortie audio"));
        return;
    }
    Duree_Ms_ = son.Duree_Ms();
    Tampon_.setData(son.Echantillons);
    Tampon_.open(QIODevice::ReadOnly);
    Sortie_ = new QAudioSink(appareil, Format(son), this);
    connect(Sortie_, &QAudioSink::stateChanged, this, &SortieAudio::Etat_Change);
    Depuis_.start();
    Sortie_->start(&Tampon_);
    if (Sortie_ && Sortie_->error() != QAudio::NoError) {
        const QString cause = Texte(Sortie_->error());
        Liberer();
        emit Echec(jeton, cause);
    }
}

void SortieAudio::Arreter() {
    Liberer();
}

void SortieAudio::Etat_Change() {
    if (!Sortie_) return;
    const QAudio::Error e = Sortie_->error();
    if (e != QAudio::NoError && e != QAudio::UnderrunError) {
        Liberer();
        emit Echec(Jeton_, Texte(e));
    } else if (Sortie_->state() == QAudio::IdleState && Tampon_.atEnd() && !Fin_.isActive()) {
        // The output has taken the last samples but still holds some to play: the sound
        // ends when its length has passed since it started.
        Fin_.start(int(std::clamp<qint64>(Duree_Ms_ - Depuis_.elapsed(), 0, INT_MAX)));
    }
}

void SortieAudio::Liberer() {
    Fin_.stop();
    if (Sortie_) {
        QAudioSink* s = std::exchange(Sortie_, nullptr);
        s->disconnect(this);
        s->stop();
        s->deleteLater();  // perhaps inside its own signal
    }
    Tampon_.close();
}

}  // namespace velistra
