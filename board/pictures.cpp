#include "pictures.h"

#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QResource>
#include <QSvgRenderer>
#include <QtEndian>
#include <memory>

#include "echelle.h"

namespace velistra::board {

namespace {

QSvgRenderer* renderer(const QString& name) {
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    auto it = renderers.find(name);
    if (it == renderers.end())
        it = renderers.insert(
            name, std::make_shared<QSvgRenderer>(QStringLiteral(":/pictures/%1.svg").arg(name)));
    return it->get()->isValid() ? it->get() : nullptr;
}

QString cacheKey(const QString& name, QSize size, qreal ratio) {
    return QStringLiteral("velistra/%1/%2x%3@%4")
        .arg(name)
        .arg(size.width())
        .arg(size.height())
        .arg(ratio);
}

// Whole device pixels, so that at ratio 1 every picture pixel is one screen pixel.
QImage blank(QSize size, qreal ratio) {
    QImage image(qRound(size.width() * ratio), qRound(size.height() * ratio),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The rows [top, bottom) of the picture drawn into `image`, no pixel outside them touched:
// the same transform as for the whole picture, clipped, gives the same pixels.
void drawRows(QSvgRenderer& r, QImage& image, int top, int bottom) {
    QPainter p(&image);
    p.setClipRect(0, top, image.width(), bottom - top);
    r.render(&p, QRectF(0, 0, image.width(), image.height()));
}

QImage draw(QSvgRenderer& r, QSize size, qreal ratio) {
    QImage image = blank(size, ratio);
    {
        QPainter p(&image);
        r.render(&p, QRectF(0, 0, image.width(), image.height()));
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

// The raw picture that the build drew for this ratio, shown in place from the resources.
QImage rasterAt(const QString& name, qreal ratio) {
    const QResource raw(QStringLiteral(":/pictures/%1@%2x.argb").arg(name).arg(ratio));
    constexpr qint64 Entete = 2 * sizeof(quint32);
    if (!raw.isValid() || raw.compressionAlgorithm() != QResource::NoCompression ||
        raw.size() < Entete)
        return {};
    const int width = int(qFromLittleEndian<quint32>(raw.data()));
    const int height = int(qFromLittleEndian<quint32>(raw.data() + sizeof(quint32)));
    if (raw.size() != Entete + qint64(4) * width * height) return {};
    QImage image(raw.data() + Entete, width, height, 4 * width,
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    return image;
}

}  // namespace

QImage drawPicture(const QString& name, qreal ratio) {
    // Drawn at build time for the usual ratios: far cheaper than drawing it.
    if (QImage raster = rasterAt(name, ratio); !raster.isNull()) return raster;
    QSvgRenderer r(QStringLiteral(":/pictures/%1.svg").arg(name));
    return r.isValid() ? draw(r, r.defaultSize(), ratio) : QImage();
}

QSize naturalSize(const QString& name) {
    static QHash<QString, QSize> sizes;  // asked at every paint of a picture
    if (const auto known = sizes.constFind(name); known != sizes.cend()) return *known;
    QSize size;
    if (const QImage raster = rasterAt(name, 1); !raster.isNull())
        size = raster.size();
    else if (QSvgRenderer* r = renderer(name))
        size = r->defaultSize();
    sizes.insert(name, size);
    return size;
}

QSize scaledSize(const QString& name) {
    const QSize size = naturalSize(name);
    return size.isEmpty() ? size : QSize(scaled(size.width()), scaled(size.height()));
}

QPixmap renderPicture(const QString& name, QSize size, qreal ratio) {
    if (size.isEmpty()) return {};
    const QString key = cacheKey(name, size, ratio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;
    QImage image = rasterAt(name, ratio);
    if (image.isNull() || image.deviceIndependentSize().toSize() != size) {
        QSvgRenderer* r = renderer(name);
        if (!r) return {};
        image = draw(*r, size, ratio);
    }
    pixmap = QPixmap::fromImage(std::move(image));  // no second copy of a screen-sized board
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

void PictureAhead::start(const QString& name, QSize size, qreal ratio) {
    if (top_.joinable() || size.isEmpty() || QPixmapCache::find(cacheKey(name, size, ratio), nullptr))
        return;
    if (const QImage raster = rasterAt(name, ratio);
        !raster.isNull() && raster.deviceIndependentSize().toSize() == size)
        return;
    name_ = name;
    size_ = size;
    ratio_ = ratio;
    image_ = blank(size, ratio);
    bands_ = std::make_shared<Bands>();
    // All bands paint the one buffer, each only its own rows; the thread's image does not
    // own it and is not shared, so that painting it copies nothing.
    top_ = std::thread([bands = bands_,
                        image = QImage(image_.bits(), image_.width(), image_.height(),
                                       image_.bytesPerLine(), image_.format()),
                        path = QStringLiteral(":/pictures/%1.svg").arg(name)]() mutable {
        QSvgRenderer r(path);  // of its own: a renderer is not shared between threads
        bands->draw([&r] { return r.isValid() ? &r : nullptr; }, image, true);
    });
}

// The next band from the top or from the bottom, drawn, until none is left.
void PictureAhead::Bands::draw(const std::function<QSvgRenderer*()>& r, QImage& image,
                               bool fromTop) {
    const int rows = (image.height() + Count - 1) / Count;
    for (;;) {
        int band;
        {
            const std::lock_guard lock(mutex);
            if (next >= end) return;
            band = fromTop ? next++ : --end;
        }
        QSvgRenderer* renderer = r();
        if (!renderer) {
            failed = true;
            return;
        }
        drawRows(*renderer, image, band * rows, std::min(image.height(), (band + 1) * rows));
    }
}

QPixmap PictureAhead::take(QSize size, qreal ratio) {
    if (!top_.joinable()) return {};
    const bool same = size == size_ && ratio == ratio_;
    // What the thread has not begun yet is drawn here, from the bottom up; not at all when
    // the window wants another size than it was started for.
    if (same) {
        bands_->draw([this] { return renderer(name_); }, image_, false);
    } else {
        const std::lock_guard lock(bands_->mutex);
        bands_->end = bands_->next;
    }
    top_.join();
    QImage image = std::exchange(image_, QImage());
    if (!same || bands_->failed) return {};
    image.setDevicePixelRatio(ratio);
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    QPixmapCache::insert(cacheKey(name_, size, ratio), pixmap);
    return pixmap;
}

PictureAhead::~PictureAhead() {
    if (!top_.joinable()) return;
    {
        const std::lock_guard lock(bands_->mutex);
        bands_->end = bands_->next;  // never shown: no band more
    }
    top_.join();
}

QPixmap renderPicture(const QString& name, qreal ratio) {
    return renderPicture(name, naturalSize(name), ratio);
}

QIcon pictureIcon(const QString& name) {
    QIcon icon;
    for (int side : {16, 32, 48, 64}) icon.addPixmap(renderPicture(name, QSize(side, side), 1));
    return icon;
}

QCursor pictureCursor(const QString& name, qreal ratio) {
    const QSize size = scaledSize(name);
    const QPixmap pixmap = renderPicture(name, size, ratio);
    if (pixmap.isNull()) return QCursor(Qt::PointingHandCursor);
    return QCursor(pixmap, size.width() / 2, size.height() / 2);
}

}  // namespace velistra::board
