// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's own texts (the Yes and No of the boxes, the browser's menus) in the system's language.
#include <QLocale>
#include <QStringList>

namespace velistra::common {

// Installs Qt's translation catalogues ("qtbase", "qtwebengine"...) for `locale`; false
// when the system has none of them for it.
bool loadQtTranslations(const QLocale& locale, const QStringList& catalogues = {QStringLiteral("qtbase")});

}  // namespace velistra::common
