#include "lecteur_qt.h"

#include <QAbstractEventDispatcher>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMediaPlayer>
#include <QTimer>

namespace velistra {

namespace {

Q_LOGGING_CATEGORY(Journal, "velistra.sons")

const QString Dossier = QStringLiteral(":/sons/");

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

}  // namespace

LecteurQt::LecteurQt(QObject* parent) : QObject(parent) {}

QUrl LecteurQt::Trouver(const QString& nom) {
    if (nom.isEmpty()) return {};
    const QFileInfo ici(QDir::current(), nom);
    if (ici.isFile() && ici.isReadable()) return QUrl::fromLocalFile(ici.absoluteFilePath());
    if (QFile::exists(Dossier + nom)) return QUrl(QStringLiteral("qrc") + Dossier + nom);
    return {};
}

void LecteurQt::Nom_Fichier(const std::string& nom) {
    Nom_ = QString::fromStdString(nom);
}

void LecteurQt::Ouvrir() {
    Source_ = Trouver(Nom_);
    Ouvert_ = !Source_.isEmpty();
    Echec_ = false;
    A_Jouer_ = false;
    if (!Ouvert_) {
        Avertir(QStringLiteral("absent ") + Nom_, QStringLiteral("son introuvable : ") + Nom_);
        return;
    }
    if (Player_)
        Player_->setSource(Source_);
    else if (!Creation_Prevue_)
        Prevoir_Creation();
}

void LecteurQt::Prevoir_Creation() {
    Creation_Prevue_ = true;
    // Starting the media backend takes a few hundred milliseconds: not before the first
    // frame of the window that is loading, if a window ever shows.
    if (!Premiere_Image_ && QCoreApplication::instance()->inherits("QGuiApplication")) {
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(1000, this, &LecteurQt::Apres_Premiere_Image);
    } else {
        QTimer::singleShot(0, this, &LecteurQt::Creer);
    }
}

bool LecteurQt::eventFilter(QObject* objet, QEvent* evenement) {
    // The first frame is painted, but sent to the display only when the event loop is
    // about to wait: start the backend just after that.
    if (evenement->type() == QEvent::Paint) {
        QCoreApplication::instance()->removeEventFilter(this);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                &LecteurQt::Apres_Premiere_Image, Qt::SingleShotConnection);
    }
    return QObject::eventFilter(objet, evenement);
}

void LecteurQt::Apres_Premiere_Image() {
    if (Premiere_Image_) return;
    Premiere_Image_ = true;
    QCoreApplication::instance()->removeEventFilter(this);
    QTimer::singleShot(0, this, &LecteurQt::Creer);
}

void LecteurQt::Jouer() {
    Fin_Attendue_ = true;
    if (!Ouvert_ || Echec_)
        Signaler_Fin();  // else the queue would wait for this sound forever
    else if (Player_)
        Player_->play();
    else
        A_Jouer_ = true;
}

void LecteurQt::Fermer() {
    Ouvert_ = false;
    Fin_Attendue_ = false;
    A_Jouer_ = false;
    if (Player_) {
        Player_->stop();
        Player_->setSource(QUrl());
    }
}

void LecteurQt::Creer() {
    Creation_Prevue_ = false;
    Taire_Qt_Multimedia();
    Player_ = new QMediaPlayer(this);
    Player_->setAudioOutput(new QAudioOutput(Player_));
    connect(Player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
        if (s == QMediaPlayer::EndOfMedia)
            Signaler_Fin();
        else if (s == QMediaPlayer::InvalidMedia)
            Echec(Player_->errorString());
    });
    connect(Player_, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString& texte) { Echec(texte); });
    if (Ouvert_) Player_->setSource(Source_);
    if (A_Jouer_ && !Echec_) Player_->play();  // a failure has already been reported
    A_Jouer_ = false;
}

void LecteurQt::Echec(const QString& cause) {
    Echec_ = true;
    // One line per cause: a bad file fails each time it is played, a lost sound server
    // fails every file, each time with its own words.
    if (!Avertis_.contains(Nom_) && !Avertis_.contains(cause)) {
        Avertis_.insert(Nom_);
        Avertir(cause, QStringLiteral("son %1 non joué : %2").arg(Nom_, cause));
    }
    // After an error this player fails every later file too: the next "Open" makes another.
    Player_->disconnect(this);
    Player_->deleteLater();
    Player_ = nullptr;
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
