// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/elements.h"
#include "board/accessibility.h"

#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPixmapCache>
#include <QPointer>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "board/fonts.h"
#include "board/pictures.h"
#include "common/scale.h"
#include "rules/game.h"
#include "rules/squares.h"

namespace velistra::board {

namespace {

// The board was laid out at 96 dots per inch; sizes stay in pixels at any X server DPI.
constexpr double Pixels_Par_Point = 96.0 / 72.0;
constexpr int Etroit_Sans_Serif = 92;  // percent of the stand-in's width

QPalette::ColorRole systemRole(Couleur c) {
    switch (c) {
        case Systeme_Face_Bouton:
            return QPalette::Button;
        case Systeme_Texte_Fenetre:
            return QPalette::WindowText;
        default:
            return QPalette::ButtonText;
    }
}

// The sunken edge of a label or image with a single border: two lines, each a pixel of the
// layout deep.
int bord() {
    return 2 * common::scaled(1);
}

// At ratio 1 a one-pixel line is a one-pixel rectangle: filled, it takes a tenth of the
// work of a drawn line, which counts when a turn shows the payment panel again. At other
// ratios the pen's lines stay, to keep their look.
bool wholePixels(QPainter& p) {
    return p.device()->devicePixelRatio() == 1;
}

// A line of the layout, as thick as its pixel at the scale, grown right and down.
void line(QPainter& p, QPoint from, QPoint to, const QColor& c) {
    const int t = common::scaled(1);
    if (wholePixels(p) || t > 1) {
        p.fillRect(QRect(from, to + QPoint(t - 1, t - 1)), c);
        return;
    }
    p.setPen(c);
    p.drawLine(from, to);
}

// drawRect(x, y, w, h) with a one-pixel pen.
void outline(QPainter& p, int x, int y, int w, int h, const QColor& c) {
    if (!wholePixels(p) && common::scaled(1) == 1) {
        p.setPen(c);
        p.drawRect(x, y, w, h);
        return;
    }
    line(p, {x, y}, {x + w, y}, c);
    line(p, {x, y + h}, {x + w, y + h}, c);
    line(p, {x, y}, {x, y + h}, c);
    line(p, {x + w, y}, {x + w, y + h}, c);
}

void drawSunkenBorder(QPainter& p, const QRect& r) {
    const auto edge = [&](const QRect& e, QColor topLeft, QColor bottomRight) {
        line(p, e.topLeft(), e.topRight(), topLeft);
        line(p, e.topLeft(), e.bottomLeft(), topLeft);
        line(p, e.bottomLeft(), e.bottomRight(), bottomRight);
        line(p, e.topRight(), e.bottomRight(), bottomRight);
    };
    const int t = common::scaled(1);
    const QRect outer = r.adjusted(0, 0, 1 - t, 1 - t);  // the lines grow inwards
    edge(outer, QColor(128, 128, 128), Qt::white);
    edge(outer.adjusted(t, t, -t, -t), QColor(64, 64, 64), QColor(212, 208, 200));
}

QString pictureName(const Element& e) {
    return QString::fromStdString(e.Picture);
}

bool isActivationKey(const QKeyEvent* e) {
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    return mods == Qt::NoModifier && (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return ||
                                      e->key() == Qt::Key_Enter || e->key() == Qt::Key_Select);
}

bool isContextMenuKey(const QKeyEvent* e) {
    return (e->key() == Qt::Key_Menu && e->modifiers() == Qt::NoModifier) ||
           (e->key() == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier);
}

int vbButton(Qt::MouseButton b) {
    switch (b) {
        case Qt::LeftButton:
            return 1;
        case Qt::RightButton:
            return 2;
        default:  // the middle button does nothing on a die or a banknote
            return 0;
    }
}

}  // namespace

QColor qtColor(Couleur c) {
    if (Est_Systeme(c)) return QGuiApplication::palette().color(systemRole(c));
    return QColor(Rouge_De(c), Vert_De(c), Bleu_De(c));
}

QFont qtFont(const Police& p) {
    const QString name = QString::fromUtf8(p.Nom);
    // The layout's two faces are drawn with a free stand-in. "MS Sans Serif" is narrower
    // than it: without the squeeze the help lines overflow the labels made for them.
    const bool sansSerif = name == QLatin1String("MS Sans Serif");
    const bool standIn = sansSerif || name == QLatin1String("Arial");
    QFont f(standIn ? QStringLiteral("Liberation Sans") : name);
    f.setPixelSize(std::max(1, qRound(p.Points * Pixels_Par_Point * common::Scale::factor())));
    if (sansSerif) f.setStretch(Etroit_Sans_Serif);
    f.setBold(p.Gras);
    f.setUnderline(p.Souligne);
    pinRendering(f);
    return f;
}

// ElementView

void ElementView::setUp() {
    QWidget* w = widget();
    const Disposition& d = row_;
    w->setObjectName(d.Index < 0
                         ? QString::fromUtf8(d.Nom)
                         : QStringLiteral("%1(%2)").arg(QString::fromUtf8(d.Nom)).arg(d.Index));
    place(d.Height);
    w->setToolTip(QString::fromUtf8(d.ToolTipText));
    // A click on an element never reaches the frame behind it, even on a disabled one.
    w->setAttribute(Qt::WA_NoMousePropagation);
}

void ElementView::place(int height) {
    QWidget* w = widget();
    w->setGeometry(common::pixels(row_.Left), common::pixels(row_.Top), common::pixels(row_.Width), common::pixels(height));
    w->setFont(qtFont(row_.Police));
}

void ElementView::rescale() {
    place(applied_ ? state_.Height : row_.Height);
    widget()->update();
}

void ElementView::apply(const Element& e) {
    QWidget* w = widget();
    const bool all = !applied_;
    // Qt itself tells of showing, hiding, enabling and disabling; the names are ours.
    const bool tell = !all && QAccessible::isActive();
    const Element before = tell ? state_ : Element();
    if (all || e.Height != state_.Height) w->resize(w->width(), common::pixels(e.Height));
    if (all || e.Enabled != state_.Enabled) {
        if (!e.Enabled) parkFocus();
        w->setEnabled(e.Enabled);
    }
    if (all || e.ForeColor != state_.ForeColor || e.BackColor != state_.BackColor) applyColours(e);
    const bool repaint = all || e.Caption != state_.Caption || e.FillColor != state_.FillColor ||
                         e.BorderStyle != state_.BorderStyle || e.Picture != state_.Picture;
    const bool show = all || e.Visible != state_.Visible;
    state_ = e;
    applied_ = true;
    if (show) {
        if (!e.Visible) parkFocus();
        w->setVisible(e.Visible);
    }
    if (repaint) w->update();
    if (tell)
        announceChange(before);
    else if (all)
        toldFace_ = face();
}

// The focus would otherwise run on to the next element when the one that holds it is
// disabled or hidden: it waits on the window until the board gives it back.
void ElementView::parkFocus() {
    QWidget* w = widget();
    QWidget* window = w->window();
    QWidget* f = window->focusWidget();
    if (!f || f == window || !(f == w || w->isAncestorOf(f))) return;
    if (auto* v = dynamic_cast<ElementView*>(f)) v->focusWaits_ = true;
    window->setFocus(Qt::OtherFocusReason);
}

bool ElementView::outOfSight() const {
    const QWidget* w = self();
    if (!w->isVisible()) return false;
    QRect r = w->rect();
    for (const QWidget* c = w; !c->isWindow(); c = c->parentWidget()) {
        const QWidget* container = c->parentWidget();
        r = r.translated(c->pos()) & container->rect();  // a frame clips its elements
        if (r.isEmpty()) return true;
        // Frames are drawn opaque, above the plain elements of their container.
        const QObjectList& stack = container->children();
        for (qsizetype i = stack.indexOf(const_cast<QWidget*>(c)) + 1; i < stack.size(); ++i) {
            const auto* frame = dynamic_cast<const FrameWidget*>(stack[i]);
            if (frame && frame->isVisible() && frame->geometry().contains(r)) return true;
        }
    }
    return false;
}

bool ElementView::activationKey(QKeyEvent* e) {
    if (!activatable() || !isActivationKey(e)) return false;
    e->accept();
    if (!e->isAutoRepeat()) activate();
    return true;
}

void ElementView::drawFocus(QPainter& p) {
    QWidget* w = widget();
    if (!w->hasFocus() || !w->window()->testAttribute(Qt::WA_KeyboardFocusChange)) return;
    // Dotted black over white: seen over any picture or colour.
    const QRect r = w->rect().adjusted(0, 0, -1, -1);
    p.save();
    p.setClipping(false);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 2 * common::scaled(1); ++i) {
        const QRect edge = r.adjusted(i, i, -i, -i);
        p.setPen(QPen(Qt::white, 1));
        p.drawRect(edge);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(edge);
    }
    p.restore();
}

void ElementView::applyColours(const Element& e) {
    const QColor back = qtColor(e.BackColor);
    const QColor fore = qtColor(e.ForeColor);
    // The board has few pairs of colours for its 160 elements: each palette is made once
    // and shared. Every role is set, so that nothing is inherited from the frame around.
    static QHash<QPair<QRgb, QRgb>, QPalette> made;
    static qint64 madeFrom = 0;  // the application's palette they were made from
    if (QGuiApplication::palette().cacheKey() != madeFrom) {
        made.clear();
        madeFrom = QGuiApplication::palette().cacheKey();
    }
    auto found = made.find({back.rgba(), fore.rgba()});
    if (found == made.end()) {
        QPalette pal = QGuiApplication::palette();
        pal.setColor(QPalette::Window, back);
        pal.setColor(QPalette::Button, back);
        pal.setColor(QPalette::WindowText, fore);
        pal.setColor(QPalette::Active, QPalette::ButtonText, fore);
        pal.setColor(QPalette::Inactive, QPalette::ButtonText, fore);
        pal.setColor(QPalette::Disabled, QPalette::ButtonText,
                     QGuiApplication::palette().color(QPalette::Disabled, QPalette::ButtonText));
        found = made.insert({back.rgba(), fore.rgba()}, pal);
    }
    widget()->setPalette(*found);
}

// FrameWidget

FrameWidget::FrameWidget(const Disposition& d, QWidget* parent) : QWidget(parent), ElementView(d) {
    setUp();
    // It fills all of itself: the board under it need not be drawn first, which the dice
    // rolling in the frame would otherwise cost at every frame of their animation.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FrameWidget::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const QColor back = palette().color(QPalette::Window);
    p.fillRect(rect(), back);
    const QFontMetrics fm(font());
    const int line = fm.height() / 2;
    // What changes inside (the dice rolling) does not reach the edges nor the caption.
    const int t = common::scaled(1);
    const QRect inside(3 * t, fm.height(), width() - 6 * t, height() - fm.height() - 3 * t);
    if (inside.contains(e->rect())) return;
    // Etched line, caption on the top one.
    outline(p, 0, line, width() - 2 * t, height() - line - 2 * t, QColor(128, 128, 128));
    outline(p, t, line + t, width() - 2 * t, height() - line - 2 * t, Qt::white);
    const QString text = caption();
    if (text.isEmpty() || e->rect().top() >= fm.height()) return;
    const QRect box(common::scaled(6), 0, fm.horizontalAdvance(text) + common::scaled(4), fm.height());
    p.fillRect(box, back);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(box.adjusted(common::scaled(2), 0, 0, 0),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

// The etched line at the bottom is the frame's edge. An element that begins on it is in a
// row below the frame's height: none of it shows, not even the sliver the edge would leave
// of a colour disc. Qt sends the first resize when the frame is shown, its elements built.
void FrameWidget::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    clipRows();
}

void FrameWidget::clipRows() {
    for (QWidget* c : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (c->y() < height() - bord())
            c->clearMask();
        else  // a region outside the element; an empty one would clear the mask
            c->setMask(QRegion(-1, -1, 1, 1));
    }
}

bool FrameWidget::bareSurface(QPoint p) const {
    // Hidden elements count too: the dice keep their place while hidden or disabled.
    const auto children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    return rect().contains(p) && std::none_of(children.begin(), children.end(), [&](QWidget* c) {
               return c->geometry().contains(p);
           });
}

void FrameWidget::mousePressEvent(QMouseEvent* e) {
    pressed_ = e->button() == Qt::LeftButton && bareSurface(e->position().toPoint());
    e->setAccepted(pressed_);
}

void FrameWidget::mouseReleaseEvent(QMouseEvent* e) {
    const bool click =
        pressed_ && e->button() == Qt::LeftButton && bareSurface(e->position().toPoint());
    pressed_ = false;
    e->setAccepted(click);
    if (click && surfaceClicked) surfaceClicked();
}

// LabelWidget

LabelWidget::LabelWidget(const Disposition& d, QWidget* parent) : QWidget(parent), ElementView(d) {
    setUp();
}

void LabelWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect r = rect();
    if (!row().Transparent) p.fillRect(r, palette().color(QPalette::Window));
    if (state().BorderStyle == 1) {
        drawSunkenBorder(p, r);
        r.adjust(bord(), bord(), -bord(), -bord());
    }
    p.setClipRect(r);  // text beyond the label's height is cut off
    const QColor text = palette().color(QPalette::WindowText);
    const int align = Qt::AlignTop | Qt::TextWordWrap |
                      (row().Alignement == Alignement::Centre ? Qt::AlignHCenter : Qt::AlignLeft);
    if (row().Transparent && ownerMarker(row())) {
        // An owner's number lies over tokens and bands of every colour: a thin outline in
        // the opposite tone keeps the layout's white or red digit readable over all. Drawn
        // on whole pixels, without soft edges, its strokes keep their colour inside it.
        QFont digit = font();
        digit.setHintingPreference(QFont::PreferFullHinting);
        digit.setStyleStrategy(QFont::NoAntialias);
        p.setFont(digit);
        p.setPen(qGray(text.rgb()) > 127 ? Qt::black : Qt::white);
        const int t = common::scaled(1);
        for (int dx = -t; dx <= t; dx += t)
            for (int dy = -t; dy <= t; dy += t)
                if (dx || dy) p.drawText(r.translated(dx, dy), align, caption());
    }
    p.setPen(text);
    p.drawText(r, align, caption());
    drawFocus(p);
}

void LabelWidget::activate() {
    if (clicked) clicked();
}

void LabelWidget::keyPressEvent(QKeyEvent* e) {
    if (!activationKey(e)) QWidget::keyPressEvent(e);
}

void LabelWidget::mousePressEvent(QMouseEvent* e) {
    e->accept();
}

void LabelWidget::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && clicked)
        clicked();
}

// ImageWidget

ImageWidget::ImageWidget(const Disposition& d, QWidget* parent) : QWidget(parent), ElementView(d) {
    setUp();
}

QRect ImageWidget::pictureRect() const {
    const int b = state().BorderStyle == 1 ? bord() : 0;
    return rect().adjusted(b, b, -b, -b);
}

ElementView::Picture ImageWidget::shownPicture() const {
    const QString name = pictureName(state());
    if (name.isEmpty()) return {};
    const QRect r = pictureRect();
    QSize size = r.size();
    if (!row().Stretch) {
        // A picture that fits inside its border in the layout still does at any scale, where
        // the rounding of the border and of the picture might make it a pixel too big.
        size = scaledSize(name);
        const QSize inside(row().Width / common::Scale::TwipsPerPixel, row().Height / common::Scale::TwipsPerPixel);
        const QSize natural = naturalSize(name);
        const int edges = state().BorderStyle == 1 ? 4 : 0;
        if (natural.width() <= inside.width() - edges &&
            natural.height() <= inside.height() - edges)
            size = size.boundedTo(r.size());
    }
    return {name, size};
}

void ImageWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (state().BorderStyle == 1) drawSunkenBorder(p, rect());
    const Picture picture = shownPicture();
    if (picture.name.isEmpty()) return;
    const QRect r = pictureRect();
    p.setClipRect(r);
    p.drawPixmap(r.topLeft(), renderPicture(picture.name, picture.size, devicePixelRatioF()));
    drawFocus(p);
}

void ImageWidget::activate() {
    // Exactly as the mouse: the handler of the press, then that of the click.
    QPointer<ImageWidget> self(this);
    if (pressed) pressed(1);
    if (self && clicked) clicked();
}

void ImageWidget::keyPressEvent(QKeyEvent* e) {
    if (activationKey(e)) return;
    if (activatable() && pressed && isContextMenuKey(e)) {
        e->accept();
        if (!e->isAutoRepeat()) pressed(2);
        return;
    }
    QWidget::keyPressEvent(e);
}

void ImageWidget::mousePressEvent(QMouseEvent* e) {
    e->accept();
    const int button = vbButton(e->button());
    if (!button || down_ != Qt::NoButton) return;
    down_ = e->button();
    if (pressed) pressed(button);
}

void ImageWidget::mouseReleaseEvent(QMouseEvent* e) {
    e->accept();
    if (e->button() != down_) return;
    down_ = Qt::NoButton;
    if (rect().contains(e->position().toPoint()) && clicked) clicked();
}

// DiscWidget

DiscWidget::DiscWidget(const Disposition& d, QWidget* parent) : QWidget(parent), ElementView(d) {
    setUp();
}

namespace {

// A circle as wide as the box, centred in it.
void drawDisc(QPainter& p, QSize box, const QColor& border, const QColor& fill) {
    p.setRenderHint(QPainter::Antialiasing);
    const int side = std::min(box.width(), box.height());
    const int t = common::scaled(1);
    const QRectF circle((box.width() - side + t) / 2.0, (box.height() - side + t) / 2.0, side - t,
                        side - t);
    p.setPen(QPen(border, t));
    p.setBrush(fill);
    p.drawEllipse(circle);
}

}  // namespace

// A soft-edged circle costs a hundred times its copy, and a token's walk draws several:
// each size and pair of colours is drawn once, at whole ratios (elsewhere a copy would not
// fall on the same pixels).
void DiscWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor border = qtColor(row().BorderColor), fill = qtColor(state().FillColor);
    const qreal ratio = devicePixelRatioF();
    if (ratio != std::round(ratio)) {
        drawDisc(p, size(), border, fill);
        return;
    }
    const QString key = QStringLiteral("velistra/disc/%1x%2@%3/%4/%5")
                            .arg(width())
                            .arg(height())
                            .arg(ratio)
                            .arg(border.rgba())
                            .arg(fill.rgba());
    QPixmap disc;
    if (!QPixmapCache::find(key, &disc)) {
        disc = QPixmap(size() * ratio);
        disc.setDevicePixelRatio(ratio);
        disc.fill(Qt::transparent);
        QPainter d(&disc);
        drawDisc(d, size(), border, fill);
        d.end();
        QPixmapCache::insert(key, disc);
    }
    p.drawPixmap(0, 0, disc);
}

void DiscWidget::mousePressEvent(QMouseEvent* e) {
    e->accept();
}

// ButtonWidget

ButtonWidget::ButtonWidget(const Disposition& d, QWidget* parent)
    : QPushButton(parent), ElementView(d) {
    setUp();
}

void ButtonWidget::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    option.state &= ~QStyle::State_HasFocus;  // the style's faint outline: ours instead
    p.drawControl(QStyle::CE_PushButton, option);
    if (const Picture shown = shownPicture(); !shown.name.isEmpty()) {
        const QSize size = shown.size;
        const QPixmap picture = renderPicture(shown.name, size, devicePixelRatioF());
        p.drawPixmap((width() - size.width()) / 2, (height() - size.height()) / 2, picture);
    } else {
        const QRect r = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, caption());
    }
    drawFocus(p);
}

ElementView::Picture ButtonWidget::shownPicture() const {
    const QString name = pictureName(state());
    return name.isEmpty() ? Picture{} : Picture{name, scaledSize(name)};
}

void ButtonWidget::keyPressEvent(QKeyEvent* e) {
    // Enter as well as Space, as on the other elements.
    if (e->key() != Qt::Key_Space && activationKey(e)) return;
    QPushButton::keyPressEvent(e);
}

// PictureBoxWidget

PictureBoxWidget::PictureBoxWidget(const Disposition& d, QWidget* parent)
    : QWidget(parent), ElementView(d) {
    setUp();
}

void PictureBoxWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    if (const Picture shown = shownPicture(); !shown.name.isEmpty())
        p.drawPixmap(0, 0, renderPicture(shown.name, shown.size, devicePixelRatioF()));
}

ElementView::Picture PictureBoxWidget::shownPicture() const {
    const QString name = pictureName(state());
    return name.isEmpty() ? Picture{} : Picture{name, scaledSize(name)};
}

void PictureBoxWidget::mousePressEvent(QMouseEvent* e) {
    e->accept();
}

ElementView* createElement(const Disposition& d, QWidget* parent) {
    switch (d.Genre) {
        case Genre::Cadre:
            return new FrameWidget(d, parent);
        case Genre::Etiquette:
            return new LabelWidget(d, parent);
        case Genre::Image:
            return new ImageWidget(d, parent);
        case Genre::Disque:
            return new DiscWidget(d, parent);
        case Genre::Bouton:
            return new ButtonWidget(d, parent);
        case Genre::Boite_Image:
            return new PictureBoxWidget(d, parent);
    }
    return nullptr;
}

}  // namespace velistra::board
