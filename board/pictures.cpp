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

void paint(QSvgRenderer& r, QImage& image) {
    QPainter p(&image);
    r.render(&p, QRectF(0, 0, image.width(), image.height()));
}

QImage draw(QSvgRenderer& r, QSize size, qreal ratio) {
    QImage image = blank(size, ratio);
    paint(r, image);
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
    if (thread_.joinable() || size.isEmpty() ||
        QPixmapCache::find(cacheKey(name, size, ratio), nullptr))
        return;
    if (const QImage raster = rasterAt(name, ratio);
        !raster.isNull() && raster.deviceIndependentSize().toSize() == size)
        return;
    name_ = name;
    size_ = size;
    ratio_ = ratio;
    image_ = blank(size, ratio);
    job_ = std::make_shared<Job>();
    // The thread's image paints the buffer of image_ without owning it, and is not shared:
    // painting it copies nothing.
    thread_ = std::thread([job = job_,
                           image = QImage(image_.bits(), image_.width(), image_.height(),
                                          image_.bytesPerLine(), image_.format()),
                           path = QStringLiteral(":/pictures/%1.svg").arg(name)]() mutable {
        if (!job->begin()) return;
        QSvgRenderer r(path);  // of its own: a renderer is not shared between threads
        if (r.isValid())
            paint(r, image);
        else
            job->failed = true;
    });
}

bool PictureAhead::Job::begin() {
    const std::lock_guard lock(mutex);
    return !std::exchange(begun, true);
}

QPixmap PictureAhead::take(QSize size, qreal ratio) {
    if (!thread_.joinable()) return {};
    const bool same = size == size_ && ratio == ratio_;
    // Not begun by the other thread (no core was free): drawn here, and the other thread
    // finds nothing left to do. For another size, the thread is only waited for.
    if (job_->begin() && same) {
        if (QSvgRenderer* r = renderer(name_))
            paint(*r, image_);
        else
            job_->failed = true;
    }
    thread_.join();
    QImage image = std::exchange(image_, QImage());
    if (!same || job_->failed) return {};
    image.setDevicePixelRatio(ratio);
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    QPixmapCache::insert(cacheKey(name_, size, ratio), pixmap);
    return pixmap;
}

PictureAhead::~PictureAhead() {
    if (!thread_.joinable()) return;
    job_->begin();  // never shown: not to be begun now
    thread_.join();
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
