#pragma once
// The game's pictures, drawn as SVG and rendered at the screen's pixel density.
#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>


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
// window is being built. If that thread has not begun when the window wants the picture
// (no core was free), the window draws it itself, so that it is never later than drawn
// in place. Nothing is started where the build drew the picture at that size:
// renderPicture() shows that in place.
class PictureAhead {
  public:
    void start(const QString& name, QSize size, qreal ratio);
    // The picture as renderPicture() gives it, if started for that size and ratio (once).
    QPixmap take(QSize size, qreal ratio);
    ~PictureAhead();

  private:
    struct Job {
        std::mutex mutex;
        bool begun = false;
        std::atomic<bool> failed = false;
        bool begin();  // true for the one thread that begins it
    };

    QString name_;
    QSize size_;
    qreal ratio_ = 0;
    QImage image_;
    std::shared_ptr<Job> job_;
    std::thread thread_;
};

QIcon pictureIcon(const QString& name);
// At the scale.
QCursor pictureCursor(const QString& name, qreal ratio);

}  // namespace velistra::board
