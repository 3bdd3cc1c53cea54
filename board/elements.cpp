#include "elements.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

#include "pictures.h"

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

// The sunken edge of a label or image with a single border, two pixels deep.
constexpr int Bord = 2;

void drawSunkenBorder(QPainter& p, const QRect& r) {
    const auto edge = [&](const QRect& e, QColor topLeft, QColor bottomRight) {
        p.setPen(topLeft);
        p.drawLine(e.topLeft(), e.topRight());
        p.drawLine(e.topLeft(), e.bottomLeft());
        p.setPen(bottomRight);
        p.drawLine(e.bottomLeft(), e.bottomRight());
        p.drawLine(e.topRight(), e.bottomRight());
    };
    edge(r, QColor(128, 128, 128), Qt::white);
    edge(r.adjusted(1, 1, -1, -1), QColor(64, 64, 64), QColor(212, 208, 200));
}

QString pictureName(const Element& e) {
    return QString::fromStdString(e.Picture);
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
    f.setPixelSize(qRound(p.Points * Pixels_Par_Point));
    if (sansSerif) f.setStretch(Etroit_Sans_Serif);
    f.setBold(p.Gras);
    f.setUnderline(p.Souligne);
    return f;
}

int pixels(int twips) {
    return (2 * twips + Twips_Par_Pixel) / (2 * Twips_Par_Pixel);
}

// ElementView

void ElementView::setUp() {
    QWidget* w = widget();
    const Disposition& d = row_;
    w->setObjectName(d.Index < 0
                         ? QString::fromUtf8(d.Nom)
                         : QStringLiteral("%1(%2)").arg(QString::fromUtf8(d.Nom)).arg(d.Index));
    w->setGeometry(pixels(d.Left), pixels(d.Top), pixels(d.Width), pixels(d.Height));
    w->setFont(qtFont(d.Police));
    w->setToolTip(QString::fromUtf8(d.ToolTipText));
    // A click on an element never reaches the frame behind it, even on a disabled one.
    w->setAttribute(Qt::WA_NoMousePropagation);
}

void ElementView::apply(const Element& e) {
    QWidget* w = widget();
    const bool all = !applied_;
    if (all || e.Height != state_.Height) w->resize(w->width(), pixels(e.Height));
    if (all || e.Enabled != state_.Enabled) w->setEnabled(e.Enabled);
    if (all || e.ForeColor != state_.ForeColor || e.BackColor != state_.BackColor) applyColours(e);
    const bool repaint = all || e.Caption != state_.Caption || e.FillColor != state_.FillColor ||
                         e.BorderStyle != state_.BorderStyle || e.Picture != state_.Picture;
    const bool show = all || e.Visible != state_.Visible;
    state_ = e;
    applied_ = true;
    if (show) w->setVisible(e.Visible);
    if (repaint) w->update();
}

void ElementView::applyColours(const Element& e) {
    QWidget* w = widget();
    const QColor back = qtColor(e.BackColor);
    const QColor fore = qtColor(e.ForeColor);
    // Every role is set, so that nothing is inherited from the frame around.
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, back);
    pal.setColor(QPalette::Button, back);
    pal.setColor(QPalette::WindowText, fore);
    pal.setColor(QPalette::Active, QPalette::ButtonText, fore);
    pal.setColor(QPalette::Inactive, QPalette::ButtonText, fore);
    pal.setColor(QPalette::Disabled, QPalette::ButtonText,
                 QGuiApplication::palette().color(QPalette::Disabled, QPalette::ButtonText));
    w->setPalette(pal);
}

// FrameWidget

FrameWidget::FrameWidget(const Disposition& d, QWidget* parent) : QWidget(parent), ElementView(d) {
    setUp();
}

void FrameWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor back = palette().color(QPalette::Window);
    p.fillRect(rect(), back);
    const QFontMetrics fm(font());
    const int line = fm.height() / 2;
    // Etched line, caption on the top one.
    p.setPen(QColor(128, 128, 128));
    p.drawRect(0, line, width() - 2, height() - line - 2);
    p.setPen(Qt::white);
    p.drawRect(1, line + 1, width() - 2, height() - line - 2);
    const QString text = caption();
    if (text.isEmpty()) return;
    const QRect box(6, 0, fm.horizontalAdvance(text) + 4, fm.height());
    p.fillRect(box, back);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(box.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               text);
}

// The etched line at the bottom is the frame's edge. An element that begins on it is in a
// row below the frame's height: none of it shows, not even the sliver the edge would leave
// of a colour disc. Qt sends the first resize when the frame is shown, its elements built.
void FrameWidget::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    for (QWidget* c : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (c->y() < height() - Bord)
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
        r.adjust(Bord, Bord, -Bord, -Bord);
    }
    p.setClipRect(r);  // text beyond the label's height is cut off
    p.setPen(palette().color(QPalette::WindowText));
    const int align = row().Alignement == Alignement::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
    p.drawText(r, Qt::AlignTop | align | Qt::TextWordWrap, caption());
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

void ImageWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect r = rect();
    if (state().BorderStyle == 1) {
        drawSunkenBorder(p, r);
        r.adjust(Bord, Bord, -Bord, -Bord);
    }
    const QString name = pictureName(state());
    if (name.isEmpty()) return;
    const qreal ratio = devicePixelRatioF();
    p.setClipRect(r);
    p.drawPixmap(r.topLeft(),
                 row().Stretch ? renderPicture(name, r.size(), ratio) : renderPicture(name, ratio));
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

void DiscWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A circle as wide as the box, centred in it.
    const int side = std::min(width(), height());
    const QRectF circle((width() - side) / 2.0 + 0.5, (height() - side) / 2.0 + 0.5, side - 1,
                        side - 1);
    p.setPen(QPen(qtColor(row().BorderColor), 1));
    p.setBrush(qtColor(state().FillColor));
    p.drawEllipse(circle);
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
    p.drawControl(QStyle::CE_PushButton, option);
    const QString name = pictureName(state());
    if (!name.isEmpty()) {
        const QPixmap picture = renderPicture(name, devicePixelRatioF());
        const QSize size = naturalSize(name);
        p.drawPixmap((width() - size.width()) / 2, (height() - size.height()) / 2, picture);
        return;
    }
    const QRect r = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, caption());
}

// PictureBoxWidget

PictureBoxWidget::PictureBoxWidget(const Disposition& d, QWidget* parent)
    : QWidget(parent), ElementView(d) {
    setUp();
}

void PictureBoxWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    const QString name = pictureName(state());
    if (!name.isEmpty()) p.drawPixmap(0, 0, renderPicture(name, devicePixelRatioF()));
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
