#include "lecteur_qt.h"

#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>
#include <QTimer>

namespace velistra {

namespace {
const QString Dossier = QStringLiteral(":/sons/");
}

LecteurQt::LecteurQt(QObject* parent) : QObject(parent) {}

void LecteurQt::Nom_Fichier(const std::string& nom) {
    Nom_ = QString::fromStdString(nom);
}

void LecteurQt::Ouvrir() {
    // Checked here so that a sound not recorded yet is passed over without a warning.
    Ouvert_ = !Nom_.isEmpty() && QFile::exists(Dossier + Nom_);
    Echec_ = false;
    A_Jouer_ = false;
    if (!Ouvert_) return;
    Source_ = QUrl(QStringLiteral("qrc") + Dossier + Nom_);
    if (Player_) {
        Player_->setSource(Source_);
    } else if (!Creation_Prevue_) {
        // Starting the media backend takes tens of milliseconds: not while the window loads.
        Creation_Prevue_ = true;
        QTimer::singleShot(0, this, &LecteurQt::Creer);
    }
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
    Player_ = new QMediaPlayer(this);
    Player_->setAudioOutput(new QAudioOutput(Player_));
    connect(Player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
        if (s == QMediaPlayer::EndOfMedia) Signaler_Fin();
    });
    connect(Player_, &QMediaPlayer::errorOccurred, this, [this] {
        Echec_ = true;
        Signaler_Fin();
    });
    if (Ouvert_) Player_->setSource(Source_);
    if (A_Jouer_ && !Echec_) Player_->play();  // a failure has already been reported
    A_Jouer_ = false;
}

void LecteurQt::Signaler_Fin() {
    if (!Fin_Attendue_) return;
    Fin_Attendue_ = false;
    emit Fini();
}

}  // namespace velistra
