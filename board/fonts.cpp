#include "fonts.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QResource>

namespace velistra::board {

namespace {

QStringList registerBundledFaces() {
    QStringList families;
    const QDir dir(QStringLiteral(":/fonts"));
    for (const QString& file : dir.entryList({QStringLiteral("*.ttf")}, QDir::Files, QDir::Name)) {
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

QStringList useBundledFonts() {
    static const QStringList families = registerBundledFaces();
    // The pictures' texts take their rendering from the application font.
    QFont f = QGuiApplication::font();
    pinRendering(f);
    QGuiApplication::setFont(f);
    return families;
}

}  // namespace velistra::board
