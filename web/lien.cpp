/*
 * Turns a verb and its argument into one newline-ended line of UTF-8 and back, and cuts a stream
 * of bytes into such lines. Escaping keeps raw line breaks out of the argument, so the reader can
 * split on '\n' before it decodes anything.
 */
#include "lien.h"

namespace velistra::lien {

QByteArray ecrire(const QString& verbe, const QString& argument) {
    QString echappe;
    echappe.reserve(argument.size());
    for (QChar c : argument) {
        if (c == u'\\')
            echappe += QLatin1String("\\\\");
        else if (c == u'\n')
            echappe += QLatin1String("\\n");
        else if (c == u'\r')
            echappe += QLatin1String("\\r");
        else
            echappe += c;
    }
    QByteArray ligne = verbe.toUtf8();
    if (!argument.isEmpty()) ligne += ' ' + echappe.toUtf8();
    return ligne + '\n';
}

std::optional<Message> lire(const QByteArray& ligne) {
    QString texte = QString::fromUtf8(ligne);
    if (texte.endsWith(u'\r')) texte.chop(1);
    if (texte.isEmpty()) return std::nullopt;
    // Only the first space separates: "verb a b" gives the argument "a b".
    const qsizetype blanc = texte.indexOf(u' ');
    Message m{blanc < 0 ? texte : texte.left(blanc), {}};
    if (blanc < 0) return m;
    const QString brut = texte.mid(blanc + 1);
    for (qsizetype i = 0; i < brut.size(); ++i) {
        // A backslash with nothing after it is kept as it is.
        if (brut[i] != u'\\' || i + 1 == brut.size()) {
            m.argument += brut[i];
            continue;
        }
        const QChar suivant = brut[++i];
        m.argument += suivant == u'n' ? QChar(u'\n') : suivant == u'r' ? QChar(u'\r') : suivant;
    }
    return m;
}

void Lignes::ajouter(const QByteArray& octets,
                     const std::function<void(const Message&)>& recevoir) {
    tampon_ += octets;
    qsizetype fin;
    while ((fin = tampon_.indexOf('\n')) >= 0) {
        const QByteArray ligne = tampon_.left(fin);
        tampon_.remove(0, fin + 1);
        if (trop_long_) {
            trop_long_ = false;  // the end of the dropped line
            continue;
        }
        if (ligne.size() > maximum_) continue;
        if (auto m = lire(ligne)) recevoir(*m);
    }
    // What is left has no newline yet. Past the limit it is dropped, and trop_long_ makes the loop
    // discard everything up to the next newline, so the line's tail is not read as a message.
    if (tampon_.size() > maximum_) {
        tampon_.clear();
        trop_long_ = true;
    }
}

}  // namespace velistra::lien
