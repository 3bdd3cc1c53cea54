// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/sons_qt.h"

#include <QLoggingCategory>

namespace velistra {

namespace {

// What the queue asks of the player, for the tests that match it against what is heard:
// QT_LOGGING_RULES="velistra.sons.trace.debug=true", with the time in the message pattern.
Q_LOGGING_CATEGORY(Trace, "velistra.sons.trace", QtInfoMsg)

}  // namespace

void SonsQt::Minuterie_Qt::Activer(bool actif) {
    // Enabling a running timer must not push its next tick back.
    if (!actif)
        T.stop();
    else if (!T.isActive())
        T.start();
}

SonsQt::SonsQt(QObject* parent) : SonsQt(new LecteurModule, nullptr, parent) {
    Propre_->setParent(this);
    connect(Propre_, &LecteurModule::Fini, this, &SonsQt::MMControl1_Done);
}

SonsQt::SonsQt(Lecteur& lecteur, QObject* parent) : SonsQt(nullptr, &lecteur, parent) {}

SonsQt::SonsQt(LecteurModule* propre, Lecteur* autre, QObject* parent)
    : QObject(parent),
      Propre_(propre),
      MMControl1(autre ? *autre : *Propre_),
      File_(MMControl1, Timer1) {
    Timer1.T.setInterval(500);
    connect(&Timer1.T, &QTimer::timeout, this, [this] {
        if (!File_.Noms()[0].empty()) qCDebug(Trace, "file %s", File_.Noms()[0].c_str());
        File_.Timer1_Timer();
    });
    Timer1.T.start();
}

void SonsQt::Vider_File() {
    File_.Vider_File();
}

void SonsQt::Ajouter_Son(const std::string& nom) {
    qCDebug(Trace, "ajout %s", nom.c_str());
    File_.Ajouter_Son(nom);
}

void SonsQt::Jouer_Son(const std::string& nom) {
    qCDebug(Trace, "immediat %s", nom.c_str());
    File_.Jouer_Son(nom);
}

void SonsQt::MMControl1_Done() {
    QMetaObject::invokeMethod(
        this,
        [this] {
            qCDebug(Trace, "fin");
            File_.MMControl1_Done();
            emit Son_Fini();
        },
        Qt::QueuedConnection);
}

void SonsQt::Fermer() {
    Timer1.T.stop();
    MMControl1.Fermer();
}

}  // namespace velistra
