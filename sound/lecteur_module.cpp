// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/lecteur_module.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QLoggingCategory>
#include <QTimer>

#include "sound/log.h"
#include "sound/module_son.h"

namespace velistra {

namespace {


}  // namespace

LecteurModule::LecteurModule(QObject* parent)
    : LecteurModule(QCoreApplication::applicationDirPath() + QStringLiteral("/velistra-son.so"),
                    parent) {}

LecteurModule::LecteurModule(const QString& module, QObject* parent)
    : QObject(parent), Module_(module) {}

bool LecteurModule::Appareil_Ouvert() {
    return Reel_ ? Reel_->Appareil_Ouvert() : Ouvert_;
}

void LecteurModule::Fermer() {
    Ouvert_ = A_Jouer_ = false;
    if (Reel_) Reel_->Fermer();
}

void LecteurModule::Nom_Fichier(const std::string& nom) {
    Nom_ = nom;
    if (Reel_) Reel_->Nom_Fichier(nom);
}

void LecteurModule::Ouvrir() {
    Ouvert_ = true;
    if (Reel_) Reel_->Ouvrir();
}

void LecteurModule::Jouer() {
    if (Reel_) {
        Reel_->Jouer();
    } else if (Echec_) {
        emit Fini();  // else the queue would wait for this sound forever
    } else {
        A_Jouer_ = true;
        Attendre_Premiere_Image();
    }
}

void LecteurModule::Attendre_Premiere_Image() {
    if (Attente_) return;
    Attente_ = true;
    // Not before the first frame of the window that is loading, if a window ever shows.
    if (QCoreApplication::instance()->inherits("QGuiApplication")) {
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(1000, this, &LecteurModule::Charger);
    } else {
        QTimer::singleShot(0, this, &LecteurModule::Charger);
    }
}

bool LecteurModule::eventFilter(QObject* objet, QEvent* evenement) {
    // The first frame is painted, but sent to the display only when the event loop is
    // about to wait: load after that, and after the display has drawn it, for the load not
    // to take the display's core while it draws.
    if (evenement->type() == QEvent::Paint) {
        QCoreApplication::instance()->removeEventFilter(this);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                [this] {
                    if (Attente_Affichage_)
                        Attente_Affichage_(this, [this] { Charger(); });
                    else
                        QTimer::singleShot(0, this, &LecteurModule::Charger);
                },
                Qt::SingleShotConnection);
    }
    return QObject::eventFilter(objet, evenement);
}

void LecteurModule::Charger() {
    if (Reel_ || Echec_) return;
    QCoreApplication::instance()->removeEventFilter(this);
    auto creer = reinterpret_cast<Creer_Lecteur_Son>(Module_.resolve(Nom_Creer_Lecteur_Son));
    Lecteur* lecteur = creer ? creer(this, [this] { emit Fini(); }) : nullptr;
    if (!lecteur) {
        Echec_ = true;
        qCWarning(soundLog).noquote()
            << QStringLiteral("sons muets : %1").arg(Module_.errorString());
        if (std::exchange(A_Jouer_, false)) emit Fini();
        return;
    }
    Reel_ = lecteur;
    if (Ouvert_) {
        Reel_->Nom_Fichier(Nom_);
        Reel_->Ouvrir();
        if (std::exchange(A_Jouer_, false)) Reel_->Jouer();
    }
}

}  // namespace velistra
