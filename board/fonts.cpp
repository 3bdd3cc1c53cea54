// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>
#include <fontconfig/fontconfig.h>
#include <mutex>

namespace velistra::board {

namespace {

std::once_flag ownConfiguration;

// Qt keeps the faces it is given in memory in the configuration's set of application
// fonts, and where the configuration has none yet it makes that set by adding a file that
// does not exist, named relative to the working folder ("./:/non-existent"): whatever lies
// there was opened and given to the font parser, and a pipe there stopped the start. The set
// is made here first, by a file that is never a font nor waits: nothing of the working folder
// is looked at.
void makeApplicationFontSet() {
    FcConfig* config = FcConfigGetCurrent();
    if (!config || FcConfigGetFonts(config, FcSetApplication)) return;
    FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>("/dev/null"));
}

QStringList registerBundledFaces() {
    makeApplicationFontSet();
    QStringList families;
    const QDir dir(QStringLiteral(":/fonts"));
    // Sorted out by hand: a name filter is a regular expression, whose engine's library
    // would stay in memory, 400 KiB, for this one look.
    for (const QString& file : dir.entryList(QDir::Files, QDir::Name)) {
        if (!file.endsWith(QLatin1String(".ttf"))) continue;
        const QResource r(dir.filePath(file));
        // Read in place from the executable, not copied.
        const QByteArray data =
            r.compressionAlgorithm() == QResource::NoCompression
                ? QByteArray::fromRawData(reinterpret_cast<const char*>(r.data()), r.size())
                : r.uncompressedData();
        const int id = QFontDatabase::addApplicationFontFromData(data);
        if (id >= 0) families << QFontDatabase::applicationFontFamilies(id);
    }
    families.removeDuplicates();
    return families;
}

}  // namespace

void pinRendering(QFont& f) {
    // Slight hinting and greyscale edges: what the board was drawn and checked with.
    f.setHintingPreference(QFont::PreferVerticalHinting);
    f.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() | QFont::NoSubpixelAntialias));
}

void useOwnFontConfiguration() {
    std::call_once(ownConfiguration, [] {
        // Empty: no rule and no font directory. The machine's configuration, some forty
        // files of rules, took a fifth of the start's instructions to read, each face and
        // size drawn went through its rules again, and they could turn the board's
        // antialiasing off. The bundled faces join this one as they are registered.
        FcConfig* own = FcConfigCreate();
        if (!own) return;
        FcConfigSetCurrent(own);  // holds a reference of its own when it succeeds
        FcConfigDestroy(own);
    });
}

bool bundledFacesDraw(const QString& text) {
    for (const char32_t c : text.toUcs4()) {
        switch (QChar::script(c)) {
        case QChar::Script_Common:
        case QChar::Script_Inherited:
        case QChar::Script_Latin:
        case QChar::Script_Greek:
        case QChar::Script_Cyrillic:
        case QChar::Script_Hebrew:
            continue;
        default:
            return false;
        }
    }
    return true;
}

bool useOwnFontConfigurationWhereItDraws() {
    // The only texts not the game's own: Qt's buttons, in the system's language.
    QString buttons;
    for (const char* b : {"OK", "&Yes", "&No"})
        buttons += QCoreApplication::translate("QPlatformTheme", b);
    if (!bundledFacesDraw(buttons)) return false;
    useOwnFontConfiguration();
    return true;
}

QStringList useBundledFonts() {
    static const QStringList families = registerBundledFaces();
    // The pictures' texts take their rendering from the application font.
    QFont f = QGuiApplication::font();
    pinRendering(f);
    QGuiApplication::setFont(f);
    return families;
}

}  // namespace velistra::board
