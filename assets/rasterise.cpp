// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Build step: draws every picture once at the common pixel ratios, so that the game does
// not parse and draw them (the board's fifty-odd texts above all) at every start. Same
// renderer and fonts as the game's. Each is written raw (width and height as two little-endian
// 32-bit words, then premultiplied ARGB32 rows) and bundled uncompressed, so that the
// game shows it straight from its resources.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>
#include <cstdio>

#include "board/fonts.h"

namespace {

QImage draw(const QString& svgFile, double ratio) {
    QSvgRenderer svg(svgFile);
    if (!svg.isValid()) return {};
    const QSize size = svg.defaultSize();
    QImage image(qRound(size.width() * ratio), qRound(size.height() * ratio),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    svg.render(&p, QRectF(0, 0, image.width(), image.height()));
    return image;
}

bool writeRaw(const QImage& image, const QString& path) {
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    const quint32 header[2] = {qToLittleEndian(quint32(image.width())),
                               qToLittleEndian(quint32(image.height()))};
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    for (int y = 0; y < image.height(); ++y)
        out.write(reinterpret_cast<const char*>(image.constScanLine(y)), 4 * image.width());
    return out.error() == QFileDevice::NoError;
}

}  // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s out-dir ratio picture.svg...\n", argv[0]);
        return 2;
    }
    // Drawn with the host's fonts, the pictures would change from one build machine to another.
    if (velistra::board::useBundledFonts().isEmpty()) {
        std::fprintf(stderr, "no bundled font\n");
        return 1;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const QString ratio = QString::fromLatin1(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const QString svg = QString::fromLocal8Bit(argv[i]);
        const QImage image = draw(svg, ratio.toDouble());
        const QString out =
            QStringLiteral("%1/%2@%3x.argb").arg(dir, QFileInfo(svg).completeBaseName(), ratio);
        if (image.isNull() || !writeRaw(image, out)) {
            std::fprintf(stderr, "cannot draw %s\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
