// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/display_guard.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace velistra::common {

namespace {

// Swaps Qt's message handler for hold() while the application object is made. The constructor
// prepares Line, then installs the handler; from there a fatal message prints Line and ends the
// process, and other messages wait in Held. opened() puts the former handler back and replays
// them. The state is file-wide, so one guard at a time can be in use.
struct Message {
    QtMsgType type;
    const char* file;  // literals: they outlive the call
    int line;
    const char* function;
    const char* category;
    QString text;
};

QtMessageHandler Previous = nullptr;
bool Active = false;
QList<Message> Held;  // Qt's warnings on the way to its fatal message
QByteArray Line;        // what is said instead of that message

void hold(QtMsgType type, const QMessageLogContext& c, const QString& text) {
    if (type == QtFatalMsg) {
        // Leaves at once with _Exit: returning would let Qt abort, and the held warnings are
        // dropped.
        std::fputs(Line.constData(), stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    Held.append({type, c.file, c.line, c.function, c.category, text});
}

QString valueOf(const char* variable) {
    // A variable set to nothing shows as empty quotes, apart from one that is not set.
    return qEnvironmentVariableIsSet(variable)
               ? QStringLiteral("%1 « %2 »").arg(QLatin1String(variable), qEnvironmentVariable(variable))
               : QStringLiteral("%1 non définie").arg(QLatin1String(variable));
}

QString displayTried(int argc, char** argv) {
    QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    // The option wins over the environment, and the last one given wins over earlier ones.
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "-platform") == 0) platform = QString::fromLocal8Bit(argv[i + 1]);
    if (platform.startsWith(QLatin1String("wayland"))) return valueOf("WAYLAND_DISPLAY");
    if (platform.isEmpty() || platform.startsWith(QLatin1String("xcb")))
        return valueOf("DISPLAY");
    return QStringLiteral("plateforme « %1 »").arg(platform);
}

}  // namespace

DisplayGuard::DisplayGuard(const char* program, int argc, char** argv) {
    Line = QStringLiteral("%1 : aucun affichage utilisable, la fenêtre ne peut pas s'ouvrir (%2).\n")
                .arg(QString::fromLocal8Bit(program), displayTried(argc, argv))
                .toLocal8Bit();
    Previous = qInstallMessageHandler(hold);
    Active = true;
}

void DisplayGuard::opened() {
    if (!Active) return;
    // Makes the destructor's own call do nothing after an explicit one.
    Active = false;
    // Restored before the replay, or the messages would land in Held again.
    qInstallMessageHandler(Previous);
    for (const Message& m : std::exchange(Held, {})) {
        const QMessageLogContext c(m.file, m.line, m.function, m.category);
        if (Previous)
            Previous(m.type, c, m.text);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(m.type, c, m.text)));
    }
}

}  // namespace velistra::common
