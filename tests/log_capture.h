// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Collects what Qt logs while it lives, for tests that check the game's warning lines.
#include <QStringList>
#include <QtGlobal>

namespace velistra::test {

class Messages {
  public:
    Messages() {
        textes.clear();
        precedent_ = qInstallMessageHandler(&Messages::Noter);
    }
    ~Messages() { qInstallMessageHandler(precedent_); }
    static inline QStringList textes;

  private:
    static void Noter(QtMsgType, const QMessageLogContext&, const QString& texte) {
        textes << texte;
    }
    QtMessageHandler precedent_;
};

}  // namespace velistra::test
