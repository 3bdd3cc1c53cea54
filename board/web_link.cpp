#include "web_link.h"

#include <QCoreApplication>
#include <QDir>

namespace velistra::board {

WebLink::WebLink(QObject* parent)
    : QObject(parent),
      program_(
          QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("velistra-web"))) {}

WebLink::~WebLink() {
    for (QProcess* p : all_) {
        p->disconnect(this);
        p->kill();
        p->waitForFinished(2000);
    }
}

void WebLink::open() {
    if (!process_) start();
    send(lien::ecrire(lien::Ouvrir, StartingAddress));
}

void WebLink::setQuestionOpen(bool open) {
    questionOpen_ = open;
    send(lien::ecrire(open ? lien::Bloquer : lien::Debloquer));
}

void WebLink::endNow() {
    for (QProcess* p : all_) p->kill();
}

// No shell and no argument: the address travels on the program's input only.
void WebLink::start() {
    auto* p = new QProcess(this);
    process_ = p;
    all_ << p;
    lines_ = lien::Lignes();
    p->setProgram(program_);
    p->setArguments({});
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(p, &QProcess::readyReadStandardOutput, this, [this, p] {
        const QByteArray bytes = p->readAllStandardOutput();
        if (p == process_)
            lines_.ajouter(bytes, [this, p](const lien::Message& m) { received(p, m); });
    });
    QObject::connect(p, &QProcess::finished, this, [this, p] {
        forget(p);
        all_.removeOne(p);
        p->deleteLater();
    });
    QObject::connect(p, &QProcess::errorOccurred, this, [this, p](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart) return;
        forget(p);
        all_.removeOne(p);
        p->deleteLater();
    });
    p->start(QIODevice::ReadWrite);
    if (parent_) send(lien::ecrire(lien::Parent, QString::number(parent_)));
    if (questionOpen_) send(lien::ecrire(lien::Bloquer));
}

void WebLink::send(const QByteArray& line) {
    if (process_ && process_->state() != QProcess::NotRunning) process_->write(line);
}

void WebLink::received(QProcess* from, const lien::Message& m) {
    if (m.verbe == QLatin1String(lien::Depart))
        StartingAddress = m.argument;
    else if (m.verbe == QLatin1String(lien::Fermee))
        forget(from);
}

void WebLink::forget(QProcess* p) {
    if (p == process_) process_ = nullptr;
}

}  // namespace velistra::board
