#include "lecteur_qt.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMediaDevices>

namespace velistra {

namespace {

Q_LOGGING_CATEGORY(Journal, "velistra.sons")

const QString Dossier = QStringLiteral(":/sons/");

// A sound that has not ended this long after its length has lost its server.
constexpr int Marge_Garde_Ms = 3000;

// Once the sound server is gone, Qt Multimedia warns again at every sound: the player
// reports each cause once itself. A developer's QT_LOGGING_RULES still wins.
QLoggingCategory::CategoryFilter Filtre_Precedent = nullptr;

void Filtrer(QLoggingCategory* categorie) {
    if (Filtre_Precedent) Filtre_Precedent(categorie);
    if (qstrncmp(categorie->categoryName(), "qt.multimedia", 13) == 0)
        categorie->setEnabled(QtWarningMsg, false);
}

void Taire_Qt_Multimedia() {
    static bool fait = false;
    if (fait || !qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) return;
    fait = true;
    Filtre_Precedent = QLoggingCategory::installFilter(Filtrer);
}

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

LecteurQt::LecteurQt(QObject* parent) : QObject(parent) {
    Fin_.setSingleShot(true);
    Garde_.setSingleShot(true);
    connect(&Fin_, &QTimer::timeout, this, [this] {
        Arreter();
        Signaler_Fin();
    });
    connect(&Garde_, &QTimer::timeout, this,
            [this] { Echec(QStringLiteral("la sortie audio ne répond plus")); });
}

LecteurQt::~LecteurQt() {
    Arreter();
}

QString LecteurQt::Trouver(const QString& nom) {
    if (nom.isEmpty()) return {};
    const QFileInfo ici(QDir::current(), nom);
    if (ici.isFile() && ici.isReadable()) return ici.absoluteFilePath();
    if (QFile::exists(Dossier + nom)) return Dossier + nom;
    return {};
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
    QFile f(Source_);
    if (!f.open(QIODevice::ReadOnly)) {
        Cause_ = f.errorString();
        return;
    }
    Son_ = Lire_Wav(f.readAll(), &Cause_);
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
    Taire_Qt_Multimedia();
    const QAudioDevice appareil = QMediaDevices::defaultAudioOutput();
    if (appareil.isNull()) {
        Echec(QStringLiteral("aucune sortie audio"));
        return;
    }
    Tampon_.setData(Son_->Echantillons);
    Tampon_.open(QIODevice::ReadOnly);
    Sortie_ = new QAudioSink(appareil, Format(*Son_), this);
    connect(Sortie_, &QAudioSink::stateChanged, this, &LecteurQt::Etat_Change);
    Depuis_.start();
    Garde_.start(int(Son_->Duree_Ms()) + Marge_Garde_Ms);
    Sortie_->start(&Tampon_);
    if (Sortie_ && Sortie_->error() != QAudio::NoError) Echec(Texte(Sortie_->error()));
}

void LecteurQt::Etat_Change() {
    if (!Sortie_) return;
    if (Sortie_->error() != QAudio::NoError && Sortie_->error() != QAudio::UnderrunError) {
        Echec(Texte(Sortie_->error()));
    } else if (Sortie_->state() == QAudio::IdleState && Tampon_.atEnd() && !Fin_.isActive()) {
        // The output has taken the last samples but still holds some to play: the sound
        // ends when its length has passed since it started.
        Fin_.start(int(qMax<qint64>(0, Son_->Duree_Ms() - Depuis_.elapsed())));
    }
}

void LecteurQt::Arreter() {
    Fin_.stop();
    Garde_.stop();
    if (Sortie_) {
        QAudioSink* s = std::exchange(Sortie_, nullptr);
        s->disconnect(this);
        s->stop();
        s->deleteLater();  // perhaps inside its own signal
    }
    Tampon_.close();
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
    qCWarning(Journal).noquote() << texte;
}

void LecteurQt::Signaler_Fin() {
    if (!Fin_Attendue_) return;
    Fin_Attendue_ = false;
    emit Fini();
}

}  // namespace velistra
