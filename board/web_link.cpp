// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/web_link.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QTimer>

#include "common/scale.h"

namespace velistra::board {

namespace {
// Runs the web program as a child process and talks to it in protocol lines over its standard
// input and output. open() starts a process when none is current, first sending it the state it
// must know, then the address; later changes go through send(). What comes back passes through
// lines_ to received(). process_ is the one whose window is on view, while all_ also keeps those
// still closing.
Q_LOGGING_CATEGORY(Journal, "velistra.web")
}

WebLink::WebLink(QObject* parent)
    : QObject(parent),
      program_(
          QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("velistra-web"))) {}

WebLink::~WebLink() {
    // The handlers are cut first: ended() would otherwise take entries out of all_ during this
    // loop. Each wait lasts two seconds at most.
    for (QProcess* p : all_) {
        p->disconnect(this);
        p->kill();
        p->waitForFinished(2000);
    }
}

void WebLink::open() {
    if (!process_) start();
    // Two names look alike here: the unqualified StartingAddress is the member holding the
    // address, protocol::StartingAddress is a verb.
    send(protocol::write(protocol::Open, StartingAddress));
}

void WebLink::setQuestionOpen(bool open) {
    // Remembered as well as sent, so that a program started while the box is open is blocked from
    // the start.
    questionOpen_ = open;
    send(protocol::write(open ? protocol::Block : protocol::Unblock));
}

void WebLink::rescaled() {
    send(scaleLine());
}

void WebLink::endNow() {
    // Set before the kills, so that the finished handler does not report a program killed before
    // it was ready as a failed start.
    ending_ = true;
    for (QProcess* p : all_) p->kill();
}

// No shell and no argument: the address travels on the program's input only.
void WebLink::start() {
    auto* p = new QProcess(this);
    process_ = p;
    all_ << p;
    // A fresh reader: half a line left by the former program must not be joined to this one's
    // first.
    lines_ = protocol::LineReader();
    p->setProgram(program_);
    p->setArguments({});
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(p, &QProcess::readyReadStandardOutput, this, [this, p] {
        const QByteArray bytes = p->readAllStandardOutput();
        // Output is still read but dropped once p is no longer the current program.
        if (p == process_)
            lines_.add(bytes, [this, p](const protocol::Message& m) { received(p, m); });
    });
    QObject::connect(p, &QProcess::finished, this, [this, p] {
        if (!ready_.contains(p) && !ending_) {
            const QString how = p->exitStatus() == QProcess::CrashExit
                                    ? QStringLiteral("arrêt brutal")
                                    : QStringLiteral("code %1").arg(p->exitCode());
            fail(QStringLiteral("le programme %1 s'est arrêté au démarrage (%2).")
                     .arg(QFileInfo(program_).fileName(), how),
                 p->program());
        }
        // Comes after the test above, since ended() takes p out of ready_.
        ended(p);
    });
    QObject::connect(p, &QProcess::errorOccurred, this, [this, p](QProcess::ProcessError e) {
        // Other errors, a crash for one, are left to finished; a failed start never emits
        // finished, so it is cleaned up here.
        if (e != QProcess::FailedToStart) return;
        const QString name = QFileInfo(program_).fileName();
        fail(QFileInfo::exists(p->program())
                 ? QStringLiteral("le programme %1 ne peut pas être lancé.").arg(name)
                 : QStringLiteral("le programme %1 est introuvable.").arg(name),
             p->program() + QStringLiteral(": ") + p->errorString());
        ended(p);
    });
    p->start(QIODevice::ReadWrite);
    // These lines go before the Open line that open() sends next.
    if (parent_) send(protocol::write(protocol::Parent, QString::number(parent_)));
    send(scaleLine());
    if (questionOpen_) send(protocol::write(protocol::Block));
}

QByteArray WebLink::scaleLine() {
    return protocol::write(protocol::Scale, QString::number(common::Scale::factor(), 'g', 12));
}

void WebLink::send(const QByteArray& line) {
    // Quietly drops the line when no program runs; start() sends the current state again to the
    // next one.
    if (process_ && process_->state() != QProcess::NotRunning) process_->write(line);
}

void WebLink::received(QProcess* from, const protocol::Message& m) {
    if (m.verb == QLatin1String(protocol::Ready))
        ready_.insert(from);
    else if (m.verb == QLatin1String(protocol::StartingAddress))
        StartingAddress = m.argument;
    else if (m.verb == QLatin1String(protocol::Closed))
        forget(from);
}

void WebLink::forget(QProcess* p) {
    // p stays in all_ until it ends, so the destructor and endNow() still reach it, while the next
    // open() can start another.
    if (p == process_) process_ = nullptr;
}

void WebLink::ended(QProcess* p) {
    forget(p);
    all_.removeOne(p);
    ready_.remove(p);
    // Not a plain delete: this runs inside a signal of p.
    p->deleteLater();
}

// The player clicked and waits for a window: say why none comes, but not from inside
// QProcess's own signal, since the box runs an event loop of its own.
void WebLink::fail(const QString& why, const QString& detail) {
    qCWarning(Journal).noquote() << "the web window cannot open:" << detail;
    if (!failed) return;
    QTimer::singleShot(0, this, [this, message = QStringLiteral("La fenêtre web ne peut pas "
                                                                "s'ouvrir : ") + why] {
        // Tested again, since the callback may have been cleared before the timer fired.
        if (failed) failed(message);
    });
}

}  // namespace velistra::board
