#pragma once
// The game's pictures, drawn as SVG and rendered at the screen's pixel density.
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QSvgRenderer;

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

// A big picture that the first frame shows, drawn ahead on a thread of its own while the
// window is being built. It is drawn in two halves, top first: the thread that takes it
// draws the bottom one itself if the other thread has not begun it (no core was free),
// so that the picture is never later than drawn in place. Every part of the picture is
// traversed for each half, so more halves would cost more than they save. Nothing is
// started where the build drew the picture at that size: renderPicture() shows that in
// place.
class PictureAhead {
  public:
    void start(const QString& name, QSize size, qreal ratio);
    // The picture as renderPicture() gives it, if started for that size and ratio (once).
    QPixmap take(QSize size, qreal ratio);
    ~PictureAhead();

  private:
    struct Bands {
        static constexpr int Count = 2;  // the halves
        std::mutex mutex;
        int next = 0, end = Count;       // the bands not yet begun
        std::atomic<bool> failed = false;  // a band could not be drawn
        void draw(const std::function<QSvgRenderer*()>& r, QImage& image, bool fromTop);
    };

    QString name_;
    QSize size_;
    qreal ratio_ = 0;
    QImage image_;
    std::shared_ptr<Bands> bands_;
    std::thread top_;
};

QIcon pictureIcon(const QString& name);
// At the scale.
QCursor pictureCursor(const QString& name, qreal ratio);

}  // namespace velistra::board
