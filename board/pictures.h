#pragma once
// The game's pictures, drawn as SVG and rendered at the screen's pixel density.
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace velistra::board {

// The picture's own size in logical pixels; empty when there is no such picture.
QSize naturalSize(const QString& name);

// The natural size at the scale (echelle.h), where a picture is drawn as the layout places it.
QSize scaledSize(const QString& name);

// The picture drawn to fill `size` logical pixels at `ratio` device pixels per pixel.
QPixmap renderPicture(const QString& name, QSize size, qreal ratio);

// At natural size.
QPixmap renderPicture(const QString& name, qreal ratio);

// The picture at natural size as an image: drawn by the build where it could be,
// else from its source.
QImage drawPicture(const QString& name, qreal ratio);

QIcon pictureIcon(const QString& name);
// At the scale.
QCursor pictureCursor(const QString& name, qreal ratio);

}  // namespace velistra::board
