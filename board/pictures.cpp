// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/pictures.h"

#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QResource>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QtEndian>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <malloc.h>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/mman.h>
#include <unistd.h>

#include "board/kept_pictures.h"
#include "common/scale.h"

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

// Zeroed memory straight from the kernel, in whole huge pages where the system gives them:
// for a board-sized image, one page fault for each 2 MiB instead of one for each 4 KiB,
// which cost as much as drawing half the board. Null when the kernel has none to give.
struct Pages {
    void* start;
    size_t length;
};

Pages* zeroedPages(size_t bytes) {
    constexpr size_t Grande_Page = size_t(2) << 20;
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    const size_t length = (bytes + page - 1) / page * page;
    void* region = mmap(nullptr, length + Grande_Page, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (region == MAP_FAILED) return nullptr;
    // Aligned on a huge page, and no more mapped than used.
    const auto base = reinterpret_cast<uintptr_t>(region);
    const uintptr_t start = (base + Grande_Page - 1) & ~uintptr_t(Grande_Page - 1);
    if (start > base) munmap(region, start - base);
    munmap(reinterpret_cast<void*>(start + length), base + Grande_Page - start);
    void* pages = reinterpret_cast<void*>(start);
    madvise(pages, length, MADV_HUGEPAGE);
    madvise(pages, length, MADV_POPULATE_WRITE);  // all at once; an older kernel faults them in
    return new Pages{pages, length};
}

void freePages(void* info) {
    auto* pages = static_cast<Pages*>(info);
    munmap(pages->start, pages->length);
    delete pages;
}

// Transparent, in whole device pixels, so that at ratio 1 every picture pixel is one
// screen pixel.
QImage blank(QSize size, qreal ratio) {
    const int width = qRound(size.width() * ratio), height = qRound(size.height() * ratio);
    constexpr qsizetype Grande_Image = qsizetype(1) << 20;
    if (width > 0 && height > 0 && qsizetype(width) * height * 4 >= Grande_Image) {
        // Zero is transparent: nothing to fill.
        if (Pages* pages = zeroedPages(size_t(width) * height * 4))
            return QImage(static_cast<uchar*>(pages->start), width, height, 4 * width,
                          QImage::Format_ARGB32_Premultiplied, freePages, pages);
    }
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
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

// A picture of the start: read back where an earlier run kept it, else drawn with the
// renderer `source` gives (null if the picture cannot be drawn). `drawn` tells which.
template <class Source>
QImage readOrDraw(const QString& name, QSize size, qreal ratio, Source source, bool& drawn) {
    drawn = false;
    QImage image = blank(size, ratio);
    if (!readKeptPicture(name, ratio, image)) {
        QSvgRenderer* r = source();
        if (!r) return {};
        paint(*r, image);
        drawn = true;
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

// The raw picture that the build drew for this ratio, shown in place from the resources.
// The build drew each at its natural size: for another size, the resource is not looked at,
// since every page of the build's drawings read stays in memory.
QImage rasterAt(const QString& name, qreal ratio, QSize size = {}) {
    if (!size.isEmpty() && size != naturalSize(name)) return {};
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

// The size the source gives itself in whole pixels, from its first element alone: the
// build's drawings are not looked into, since every page of them read stays in memory.
// Empty when the source says it otherwise.
QSize declaredSize(const QString& name) {
    const QResource source(QStringLiteral(":/pictures/%1.svg").arg(name));
    if (!source.isValid()) return {};
    QXmlStreamReader xml(source.compressionAlgorithm() == QResource::NoCompression
                             ? QByteArray::fromRawData(reinterpret_cast<const char*>(source.data()),
                                                       source.size())
                             : source.uncompressedData());
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement) {
    }
    if (xml.name() != u"svg") return {};
    bool width_ok = false, height_ok = false;
    const int width = xml.attributes().value(QLatin1String("width")).toInt(&width_ok);
    const int height = xml.attributes().value(QLatin1String("height")).toInt(&height_ok);
    return width_ok && height_ok && width > 0 && height > 0 ? QSize(width, height) : QSize();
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
    QSize size = declaredSize(name);
    if (size.isEmpty()) {
        if (const QImage raster = rasterAt(name, 1); !raster.isNull())
            size = raster.size();
        else if (QSvgRenderer* r = renderer(name))
            size = r->defaultSize();
    }
    sizes.insert(name, size);
    return size;
}

QSize scaledSize(const QString& name) {
    const QSize size = naturalSize(name);
    return size.isEmpty() ? size : QSize(common::scaled(size.width()), common::scaled(size.height()));
}

QPixmap renderPicture(const QString& name, QSize size, qreal ratio) {
    if (size.isEmpty()) return {};
    const QString key = cacheKey(name, size, ratio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;
    QImage image = rasterAt(name, ratio, size);
    if (image.isNull() || image.deviceIndependentSize().toSize() != size) {
        QSvgRenderer* r = renderer(name);
        if (!r) return {};
        image = draw(*r, size, ratio);
    }
    pixmap = QPixmap::fromImage(std::move(image));  // no second copy of a screen-sized board
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

struct PicturesAhead::Job {
    Order order;
    std::mutex mutex;
    std::condition_variable done;
    enum { Waiting, Begun, Done } state = Waiting;
    QImage image;  // null if the picture could not be drawn
    bool drawn = false;  // not read back from an earlier run

    bool begin() {  // true for the one thread that begins it
        const std::lock_guard lock(mutex);
        return std::exchange(state, state == Waiting ? Begun : state) == Waiting;
    }
    void finish(QImage drawing, bool wasDrawn) {
        {
            const std::lock_guard lock(mutex);
            image = std::move(drawing);
            drawn = wasDrawn;
            state = Done;
        }
        done.notify_all();
    }
};

struct PicturesAhead::Queue {
    std::mutex mutex;
    std::deque<std::shared_ptr<Job>> waiting;
    std::deque<Kept> toKeep;  // once nothing waits to be drawn
    bool running = false;  // a thread takes from it
};

void PicturesAhead::start(const std::vector<Order>& orders) {
    if (!queue_) queue_ = std::make_shared<Queue>();
    std::vector<std::shared_ptr<Job>> added;
    for (const Order& o : orders) {
        if (o.size.isEmpty() || QPixmapCache::find(cacheKey(o.name, o.size, o.ratio), nullptr))
            continue;
        const auto same = [&](const auto& job) {
            return job->order.name == o.name && job->order.size == o.size &&
                   job->order.ratio == o.ratio;
        };
        if (std::any_of(jobs_.begin(), jobs_.end(), same) ||
            std::any_of(added.begin(), added.end(), same))
            continue;
        if (const QImage raster = rasterAt(o.name, o.ratio, o.size);
            !raster.isNull() && raster.deviceIndependentSize().toSize() == o.size)
            continue;
        added.push_back(std::make_shared<Job>());
        added.back()->order = o;
    }
    if (added.empty()) return;
    jobs_.insert(jobs_.end(), added.begin(), added.end());
    const std::lock_guard lock(queue_->mutex);
    queue_->waiting.insert(queue_->waiting.end(), added.begin(), added.end());
    run();
}

void PicturesAhead::keepDrawn() {
    if (drawn_.empty()) return;
    if (!queue_) queue_ = std::make_shared<Queue>();
    const std::lock_guard lock(queue_->mutex);
    for (Kept& k : std::exchange(drawn_, {})) queue_->toKeep.push_back(std::move(k));
    run();
}

// With the queue locked.
void PicturesAhead::run() {
    if (queue_->running) return;
    if (thread_.joinable()) thread_.join();  // it has found nothing more to do
    queue_->running = true;
    thread_ = std::thread([queue = queue_] {
        // Renderers of its own: a renderer is not shared between threads.
        QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
        for (;;) {
            std::shared_ptr<Job> job;
            std::optional<Kept> keep;
            {
                const std::lock_guard lock(queue->mutex);
                if (!queue->waiting.empty()) {
                    job = std::move(queue->waiting.front());
                    queue->waiting.pop_front();
                } else if (!queue->toKeep.empty()) {
                    keep = std::move(queue->toKeep.front());
                    queue->toKeep.pop_front();
                } else {
                    queue->running = false;
                    break;
                }
            }
            if (keep) {
                keepPicture(keep->name, keep->ratio, keep->image);
                continue;
            }
            if (!job->begin()) continue;
            const Order& o = job->order;
            bool drawn = false;
            QImage image = readOrDraw(
                o.name, o.size, o.ratio,
                [&]() -> QSvgRenderer* {
                    auto& r = renderers[o.name];
                    if (!r) r = std::make_shared<QSvgRenderer>(QStringLiteral(":/pictures/%1.svg").arg(o.name));
                    return r->isValid() ? r.get() : nullptr;
                },
                drawn);
            job->finish(std::move(image), drawn);
        }
        // What the drawing used and freed goes back to the system, instead of staying in the
        // game's memory for good.
        renderers.clear();
        malloc_trim(0);
    });
}

QPixmap PicturesAhead::take(const QString& name, QSize size, qreal ratio) {
    const auto found = std::find_if(jobs_.begin(), jobs_.end(), [&](const auto& job) {
        return job->order.name == name && job->order.size == size && job->order.ratio == ratio;
    });
    if (found == jobs_.end()) return {};
    const std::shared_ptr<Job> job = *found;
    jobs_.erase(found);
    QImage image;
    bool drawn = false;
    if (job->begin()) {
        // Not begun by the other thread: drawn here, and left to nobody.
        image = readOrDraw(name, size, ratio, [&] { return renderer(name); }, drawn);
    } else {
        std::unique_lock lock(job->mutex);
        job->done.wait(lock, [&] { return job->state == Job::Done; });
        image = std::move(job->image);
        drawn = job->drawn;
    }
    if (image.isNull()) return {};
    QPixmap pixmap = QPixmap::fromImage(std::move(image));  // the same pixels, not copied
    QPixmapCache::insert(cacheKey(name, size, ratio), pixmap);
    // Its pixels shared, not copied: the pixmap is never drawn on.
    if (drawn) drawn_.push_back({name, ratio, pixmap.toImage()});
    return pixmap;
}

PicturesAhead::~PicturesAhead() {
    if (!thread_.joinable()) return;
    for (const auto& job : jobs_) job->begin();  // never wanted: not to be begun now
    thread_.join();
}

QPixmap renderPicture(const QString& name, qreal ratio) {
    return renderPicture(name, naturalSize(name), ratio);
}

QIcon pictureIcon(const QString& name) {
    QIcon icon;
    for (int side : Cotes_Icone) icon.addPixmap(renderPicture(name, QSize(side, side), 1));
    return icon;
}

QCursor pictureCursor(const QString& name, qreal ratio) {
    const QSize size = scaledSize(name);
    const QPixmap pixmap = renderPicture(name, size, ratio);
    if (pixmap.isNull()) return QCursor(Qt::PointingHandCursor);
    return QCursor(pixmap, size.width() / 2, size.height() / 2);
}

}  // namespace velistra::board
