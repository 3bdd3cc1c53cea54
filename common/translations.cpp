// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace velistra::common {

// Tries each catalogue in turn and installs those that load, one success being enough for true.
// The application object must exist first: it owns the installed translators, while one that fails
// is deleted on the spot.
bool loadQtTranslations(const QLocale& locale, const QStringList& catalogues) {
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool any = false;
    for (const QString& catalogue : catalogues) {
        auto* t = new QTranslator(QCoreApplication::instance());
        if (t->load(locale, catalogue, QStringLiteral("_"), dir) &&
            QCoreApplication::installTranslator(t))
            any = true;
        else
            delete t;
    }
    return any;
}

}  // namespace velistra::common
