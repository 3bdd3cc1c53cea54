// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small HTTP server on 127.0.0.1 for the web tests: pages by path, each with its title,
// and "/lent", whose answer waits until the test releases it.
#include <QHash>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace velistra::test {

class HttpLocal : public QObject {
  public:
    HttpLocal() {
        QObject::connect(&serveur_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = serveur_.nextPendingConnection()) {
                s->setParent(this);
                QObject::connect(s, &QTcpSocket::readyRead, this, [this, s] { lire(s); });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    bool ecouter() { return serveur_.listen(QHostAddress::LocalHost, 0); }
    QString adresse(const QString& chemin) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serveur_.serverPort()).arg(chemin);
    }
    void page(const QString& chemin, const QString& titre) { titres_[chemin] = titre; }
    // A page of the test's own making, served as it is.
    void html(const QString& chemin, const QByteArray& corps) { corps_[chemin] = corps; }
    // Answers the waiting "/lent" requests.
    void liberer() {
        for (const QPointer<QTcpSocket>& s : std::exchange(enAttente_, {}))
            if (s) repondre(s, QStringLiteral("/lent"));
    }
    int enAttente() const { return enAttente_.size(); }

    // A port where nobody listens (Chromium's unsafe ports are all below the ephemeral ones).
    static quint16 portFerme() {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost, 0);
        return s.serverPort();
    }

  private:
    void lire(QTcpSocket* s) {
        QByteArray& requete = requetes_[s];
        requete += s->readAll();
        if (!requete.contains("\r\n\r\n")) return;
        const QString chemin = QString::fromLatin1(requete.split(' ').value(1));
        requetes_.remove(s);
        if (chemin == u"/lent")
            enAttente_ << s;
        else
            repondre(s, chemin);
    }
    void repondre(QTcpSocket* s, const QString& chemin) {
        const bool connue = titres_.contains(chemin) || corps_.contains(chemin);
        const QByteArray corps =
            corps_.contains(chemin) ? corps_[chemin]
            : connue ? QStringLiteral(
                         "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1"
                         "</title></head><body><p>%1</p></body></html>")
                         .arg(titres_[chemin])
                         .toUtf8()
                   : QByteArray("absent");
        s->write((connue ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                 QByteArray("Content-Type: text/html; charset=utf-8\r\nContent-Length: ") +
                 QByteArray::number(corps.size()) + "\r\nConnection: close\r\n\r\n" + corps);
        s->disconnectFromHost();
    }

    QTcpServer serveur_;
    QHash<QString, QString> titres_;
    QHash<QString, QByteArray> corps_;
    QHash<QTcpSocket*, QByteArray> requetes_;
    QList<QPointer<QTcpSocket>> enAttente_;
};

}  // namespace velistra::test
