#include "fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>
#include <fontconfig/fontconfig.h>
#include <future>

namespace velistra::board {

namespace {

std::future<void> configurationRead;

QStringList registerBundledFaces() {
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

void readFontConfigurationAhead() {
    // What Qt's first use of fontconfig would read, then finds read.
    if (!configurationRead.valid())
        configurationRead = std::async(std::launch::async, [] { FcInit(); });
}

QStringList useBundledFonts() {
    if (configurationRead.valid()) configurationRead.get();
    static const QStringList families = registerBundledFaces();
    // The pictures' texts take their rendering from the application font.
    QFont f = QGuiApplication::font();
    pinRendering(f);
    QGuiApplication::setFont(f);
    return families;
}

}  // namespace velistra::board
