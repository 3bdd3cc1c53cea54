// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's pictures, drawn as SVG and rendered at the screen's pixel density.
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <memory>
#include <thread>
#include <vector>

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

// Pictures that the window needs before its first frame, drawn ahead on a thread of their
// own, in the order given, while the window is built; what is ordered later is drawn after
// what was ordered before. A picture wanted before that thread has begun it (no core was
// free) is drawn where it is wanted, so that it is never later than drawn in place. Nothing
// is ordered where the build drew the picture at that size, or twice: renderPicture() shows
// that in place.
class PicturesAhead {
  public:
    struct Order {
        QString name;
        QSize size;  // logical pixels
        qreal ratio;
    };
    void start(const std::vector<Order>& orders);
    // The picture as renderPicture() gives it, if ordered at that size and ratio (once); it
    // then goes to the pixmap cache, where renderPicture() finds it again.
    QPixmap take(const QString& name, QSize size, qreal ratio);
    // The pictures taken so far that were drawn, not read back, are kept for the next runs
    // (kept_pictures.h), written on the same thread once it has drawn what is ordered.
    void keepDrawn();
    ~PicturesAhead();

  private:
    struct Job;    // shared with the thread
    struct Queue;  // what the thread has still to do
    struct Kept {
        QString name;
        qreal ratio;
        QImage image;  // shares the taken picture's pixels
    };
    void run();  // starts the thread unless it runs
    std::vector<std::shared_ptr<Job>> jobs_;  // ordered, not yet taken
    std::vector<Kept> drawn_;                 // taken, drawn, to be kept
    std::shared_ptr<Queue> queue_;
    std::thread thread_;
};

// The sizes of the window's icon.
inline constexpr int Cotes_Icone[] = {16, 32, 48, 64};

QIcon pictureIcon(const QString& name);
// At the scale.
QCursor pictureCursor(const QString& name, qreal ratio);

}  // namespace velistra::board
