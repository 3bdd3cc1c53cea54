// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Build step: draws the window's icon as the PNG files of an icon theme, one per size,
// as OUT/<size>x<size>/apps/<name>.png, for desktops that do not read SVG icons.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

// The icon has no text: no application object, no platform, no font is needed.
int main(int argc, char* argv[]) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s out-dir name icon.svg size...\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    QSvgRenderer svg(QString::fromLocal8Bit(argv[3]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "cannot read %s\n", argv[3]);
        return 1;
    }
    for (int i = 4; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(out).arg(size);
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        svg.render(&p, QRectF(0, 0, size, size));
        p.end();
        if (size <= 0 || !QDir().mkpath(dir) || !image.save(dir + '/' + name + ".png", "PNG")) {
            std::fprintf(stderr, "cannot draw the icon at size %s\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
