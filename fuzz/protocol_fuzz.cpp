// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's lines on any bytes. The messages do not depend on how the stream is cut, each
// one whose verb is a word is written back to the same message, and any text survives as
// an argument.
#include <QByteArray>
#include <QList>
#include <cstddef>
#include <cstdint>

#include "common/protocol.h"

using namespace velistra::protocol;

namespace {

void verifier(bool vrai) {
    if (!vrai) __builtin_trap();
}

bool estUnMot(const QString& verbe) {
    if (verbe.isEmpty()) return false;
    for (QChar c : verbe)
        if (c.isSpace() || c.category() == QChar::Other_Control) return false;
    return true;
}

QList<Message> recus(const QByteArray& flux, qsizetype morceau) {
    LineReader lignes(256);  // small, so that overlong lines come often
    QList<Message> m;
    for (qsizetype i = 0; i < flux.size(); i += morceau)
        lignes.add(flux.mid(i, morceau), [&](const Message& r) { m << r; });
    return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The first byte picks the size of the pieces the stream comes in.
    const qsizetype morceau = 1 + data[0] % 64;
    const QByteArray flux(reinterpret_cast<const char*>(data) + 1, qsizetype(size) - 1);

    const QList<Message> entier = recus(flux, qMax<qsizetype>(1, flux.size()));
    verifier(recus(flux, morceau) == entier);
    for (const Message& m : entier) {
        // Only a verb can be written: a line of a blank alone, or a verb that ends in a
        // carriage return, is read as a message no side acts on, and written as another.
        if (!estUnMot(m.verb)) continue;
        const QByteArray ligne = write(m.verb, m.argument);
        verifier(ligne.endsWith('\n') && ligne.count('\n') == 1);
        verifier(read(ligne.chopped(1)) == m);
    }

    const QString texte = QString::fromUtf8(flux);
    const QByteArray ligne = write(QString::fromLatin1(Open), texte);
    verifier(ligne.count('\n') == 1);
    verifier(read(ligne.chopped(1)) == Message{QString::fromLatin1(Open), texte});
    return 0;
}
