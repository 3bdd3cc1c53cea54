// Build step: draws the board picture once at the common pixel ratios, so that the game
// does not lay out its fifty-odd texts at every start. Same renderer as the game's.
// Written raw (width and height as two little-endian 32-bit words, then premultiplied
// ARGB32 rows) and bundled uncompressed: the game shows it straight from its resources.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>
#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s picture.svg ratio out.argb\n", argv[0]);
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    const double ratio = QString::fromLatin1(argv[2]).toDouble();
    if (!svg.isValid() || ratio <= 0) return 1;
    const QSize size = svg.defaultSize();
    QImage image(qRound(size.width() * ratio), qRound(size.height() * ratio),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        svg.render(&p, QRectF(0, 0, image.width(), image.height()));
    }
    QFile out(QString::fromLocal8Bit(argv[3]));
    if (!out.open(QIODevice::WriteOnly)) return 1;
    const quint32 header[2] = {qToLittleEndian(quint32(image.width())),
                               qToLittleEndian(quint32(image.height()))};
    out.write(reinterpret_cast<const char*>(header), sizeof header);
    for (int y = 0; y < image.height(); ++y)
        out.write(reinterpret_cast<const char*>(image.constScanLine(y)), 4 * image.width());
    return out.error() == QFileDevice::NoError ? 0 : 1;
}
