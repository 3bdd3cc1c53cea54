// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The module `velistra-son`: the player over the PulseAudio client, loaded by the game
// after its first frame.
#include "sound/module_son.h"

#include <QtGlobal>
#include <type_traits>
#include <utility>

#include "sound/lecteur_qt.h"

extern "C" Q_DECL_EXPORT velistra::Lecteur* velistra_creer_lecteur_son(
    QObject* parent, std::function<void()> ended) {
    auto* l = new velistra::LecteurQt(parent);
    QObject::connect(l, &velistra::LecteurQt::Fini, l, std::move(ended));
    return l;
}

static_assert(std::is_same_v<decltype(&velistra_creer_lecteur_son), Creer_Lecteur_Son>);
