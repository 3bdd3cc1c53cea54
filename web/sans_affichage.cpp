/*
 * Holds Qt's messages from the guard's construction until Ouvert(), which puts the earlier handler
 * back and replays them in order. A fatal message in between prints the prepared line and ends the
 * process, leaving the held ones unshown. The state is global to the file, since a Qt message
 * handler is a plain function, so only one guard may be active at a time.
 */
#include "sans_affichage.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace velistra {

namespace {

struct Message {
    QtMsgType type;
    const char* fichier;  // literals: they outlive the call
    int ligne;
    const char* fonction;
    const char* categorie;
    QString texte;
};

QtMessageHandler Precedent = nullptr;
bool Actif = false;
QList<Message> Retenus;  // Qt's warnings on the way to its fatal message
QByteArray Ligne;        // what is said instead of that message

void Noter(QtMsgType type, const QMessageLogContext& c, const QString& texte) {
    if (type == QtFatalMsg) {
        std::fputs(Ligne.constData(), stderr);
        std::fflush(stderr);
        // Leaving before the handler returns keeps Qt from aborting; _Exit also skips destructors
        // and atexit handlers.
        std::_Exit(1);
    }
    Retenus.append({type, c.file, c.line, c.function, c.category, texte});
}

QString Valeur(const char* variable) {
    return qEnvironmentVariableIsSet(variable)
               ? QStringLiteral("%1 « %2 »").arg(QLatin1String(variable), qEnvironmentVariable(variable))
               : QStringLiteral("%1 non définie").arg(QLatin1String(variable));
}

QString Essaye(int argc, char** argv) {
    QString plateforme = qEnvironmentVariable("QT_QPA_PLATFORM");
    // The last -platform wins over the variable: with QT_QPA_PLATFORM=wayland and "-platform xcb",
    // DISPLAY is the one named.
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "-platform") == 0) plateforme = QString::fromLocal8Bit(argv[i + 1]);
    if (plateforme.startsWith(QLatin1String("wayland"))) return Valeur("WAYLAND_DISPLAY");
    if (plateforme.isEmpty() || plateforme.startsWith(QLatin1String("xcb")))
        return Valeur("DISPLAY");
    return QStringLiteral("plateforme « %1 »").arg(plateforme);
}

}  // namespace

GardeAffichage::GardeAffichage(const char* programme, int argc, char** argv) {
    // Built before Noter is installed, so the line is ready for the first fatal message.
    Ligne = QStringLiteral("%1 : aucun affichage utilisable, la fenêtre ne peut pas s'ouvrir (%2).\n")
                .arg(QString::fromLocal8Bit(programme), Essaye(argc, argv))
                .toLocal8Bit();
    Precedent = qInstallMessageHandler(Noter);
    Actif = true;
}

void GardeAffichage::Ouvert() {
    // The destructor calls this too; after an explicit call it must not replay or reinstall
    // anything.
    if (!Actif) return;
    Actif = false;
    qInstallMessageHandler(Precedent);
    for (const Message& m : std::exchange(Retenus, {})) {
        const QMessageLogContext c(m.fichier, m.ligne, m.fonction, m.categorie);
        if (Precedent)
            Precedent(m.type, c, m.texte);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(m.type, c, m.texte)));
    }
}

}  // namespace velistra
