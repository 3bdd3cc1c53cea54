#include "pictures.h"

#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <memory>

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

}  // namespace

QSize naturalSize(const QString& name) {
    QSvgRenderer* r = renderer(name);
    return r ? r->defaultSize() : QSize();
}

QPixmap renderPicture(const QString& name, QSize size, qreal ratio) {
    QSvgRenderer* r = renderer(name);
    if (!r || size.isEmpty()) return {};
    const QString key = QStringLiteral("velistra/%1/%2x%3@%4")
                            .arg(name)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(ratio);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap)) return pixmap;
    // Whole device pixels, so that at ratio 1 every picture pixel is one screen pixel.
    pixmap = QPixmap(qRound(size.width() * ratio), qRound(size.height() * ratio));
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        r->render(&p, QRectF(0, 0, pixmap.width(), pixmap.height()));
    }
    pixmap.setDevicePixelRatio(ratio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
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
    const QPixmap pixmap = renderPicture(name, ratio);
    if (pixmap.isNull()) return QCursor(Qt::PointingHandCursor);
    const QSize size = naturalSize(name);
    return QCursor(pixmap, size.width() / 2, size.height() / 2);
}

}  // namespace velistra::board
