// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/browser_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "common/scale.h"
#include "common/window_hints.h"

namespace velistra::web {

namespace {

const QColor Vert_Pale(0xC0, 0xFF, 0xC0);
constexpr int Cote_Image = 24;      // pixels of the layout: a toolbar picture
constexpr int Hauteur_Bouton = 30;  // a picture and its frame

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

bool isInput(QEvent::Type t) {
    switch (t) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

QKeySequence shortcut(const char* key) {
    const QString k = QString::fromLatin1(key);
    if (k == u"Back") return QKeySequence::Back;
    if (k == u"Forward") return QKeySequence::Forward;
    if (k == u"Refresh") return QKeySequence::Refresh;
    if (k == u"Stop") return QKeySequence(Qt::Key_Escape);
    return {};
}

// The styles draw the address box's arrow button and its arrow at a size of their own:
// here they are at the factor, like the box's letters.
class ArrowAtScale : public QProxyStyle {
  public:
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* o, SubControl sc,
                         const QWidget* w) const override {
        QRect r = QProxyStyle::subControlRect(cc, o, sc, w);
        if (cc != CC_ComboBox || (sc != SC_ComboBoxArrow && sc != SC_ComboBoxEditField)) return r;
        const int style = QProxyStyle::subControlRect(cc, o, SC_ComboBoxArrow, w).width();
        const int wider = common::scaled(style) - style;
        const bool left = o->direction == Qt::RightToLeft;
        if (sc == SC_ComboBoxArrow)
            return left ? r.adjusted(0, 0, wider, 0) : r.adjusted(-wider, 0, 0, 0);
        return left ? r.adjusted(wider, 0, 0, 0) : r.adjusted(0, 0, -wider, 0);
    }
    void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* o, QPainter* p,
                            const QWidget* w) const override {
        const auto* box = qstyleoption_cast<const QStyleOptionComboBox*>(o);
        if (cc != CC_ComboBox || !box) return QProxyStyle::drawComplexControl(cc, o, p, w);
        QStyleOptionComboBox sans = *box;
        sans.subControls &= ~SC_ComboBoxArrow;
        QProxyStyle::drawComplexControl(cc, &sans, p, w);
        const QRect r = subControlRect(cc, o, SC_ComboBoxArrow, w);
        const double half = common::scaled(7) / 2.0, height = common::scaled(4);
        const QPointF c = QRectF(r).center();
        const QPointF tip[] = {{c.x() - half, c.y() - height / 2},
                               {c.x() + half, c.y() - height / 2},
                               {c.x(), c.y() + height / 2}};
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(Qt::NoPen);
        p->setBrush(
            o->palette.color(o->state & State_Enabled ? QPalette::Active : QPalette::Disabled,
                             QPalette::ButtonText));
        p->drawPolygon(tip, 3);
        p->restore();
    }
};

}  // namespace

QStringList toolbarPictures() {
    return {QStringLiteral(":/web/precedent.svg"), QStringLiteral(":/web/suivant.svg"),
            QStringLiteral(":/web/arreter.svg"),   QStringLiteral(":/web/actualiser.svg"),
            QStringLiteral(":/web/maison.svg"),    QStringLiteral(":/web/loupe.svg"),
            QStringLiteral(":/web/oeil.svg")};
}

BrowserWindow::BrowserWindow(Browser& browser, QWidget* pageView)
    // A dialog, not a utility window: the desktop lists it, and groups it with the board.
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      model_(browser, *this),
      bar_(new QWidget(this)),
      address_(new QComboBox(bar_)),
      toolBar_(new QToolBar(this)),
      page_(pageView) {
    setObjectName(QStringLiteral("frmBrowser"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/globe.svg")));

    bar_->setObjectName(QStringLiteral("picAddress"));
    bar_->setAutoFillBackground(true);
    QPalette vert = bar_->palette();
    vert.setColor(QPalette::Window, Vert_Pale);
    vert.setColor(QPalette::Base, Vert_Pale);
    vert.setColor(QPalette::Button, Vert_Pale);
    bar_->setPalette(vert);

    address_->setObjectName(QStringLiteral("cboAddress"));
    address_->setAccessibleName(QStringLiteral("Adresse"));
    address_->setEditable(true);
    // On Linux a box tells its text for its name: its line, where the keys go, is named.
    address_->lineEdit()->setAccessibleName(QStringLiteral("Adresse"));
    // The history is only what the window writes: Enter must not add the typed text,
    // complete it, or pick an entry by itself.
    address_->setInsertPolicy(QComboBox::NoInsert);
    address_->setCompleter(nullptr);
    address_->setMaxVisibleItems(12);
    auto* arrows = new ArrowAtScale;
    arrows->setParent(address_);
    address_->setStyle(arrows);
    QObject::disconnect(address_->lineEdit(), &QLineEdit::editingFinished, address_, nullptr);
    QObject::connect(address_->lineEdit(), &QLineEdit::textEdited, this,
                     [this](const QString& t) { model_.cboAddress.Text = t.toStdString(); });
    // Enter is seen by a filter: with Qt 6.4 an editable box says returnPressed twice for
    // one Enter. The keyboard's keys go to the box, which holds the focus for its line and
    // hands them on past the line's filters; keys sent to the line itself come there.
    address_->installEventFilter(this);
    address_->lineEdit()->installEventFilter(this);
    QObject::connect(address_, &QComboBox::activated, this,
                     [this](int i) { handle([&] { model_.cboAddress_ListIndex(i); }); });

    buildToolBar();
    applyScale();

    adopt(page_);

    watch_.setInterval(Intervalle_Minuterie);
    QObject::connect(&watch_, &QTimer::timeout, this,
                     [this] { handle([this] { model_.timTimer_Timer(); }); });

    qApp->installEventFilter(&blocker_);
    synchronize();
}

void BrowserWindow::buildToolBar() {
    toolBar_->setObjectName(QStringLiteral("tbToolBar"));
    toolBar_->setOrientation(Qt::Vertical);
    toolBar_->setMovable(false);
    toolBar_->setFloatable(false);
    toolBar_->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Five buttons in the window's small height: no room to spare around them.
    toolBar_->setContentsMargins(0, 0, 0, 0);
    toolBar_->layout()->setContentsMargins(0, 0, 0, 0);
    toolBar_->layout()->setSpacing(0);
    const QStringList pictures = toolbarPictures();
    for (const Bouton_Barre& b : Boutons_Barre) {
        const QString tip = QString::fromUtf8(b.ToolTipText);
        QAction* a = toolBar_->addAction(QIcon(pictures[b.Image - 1]), tip);
        a->setObjectName(QString::fromLatin1(b.Key));
        a->setToolTip(tip);
        a->setShortcut(shortcut(b.Key));
        const std::string key = b.Key;
        QObject::connect(a, &QAction::triggered, this, [this, key] {
            handle([&] { model_.tbToolBar_ButtonClick(key); });
            if (key == "Voir" && startingAddressChanged)
                startingAddressChanged(q(model_.StartingAddress));
        });
        QWidget* button = toolBar_->widgetForAction(a);
        button->setObjectName(QString::fromLatin1(b.Key));
        button->setAccessibleName(tip);
        button->setFocusPolicy(Qt::TabFocus);
        setTabOrder(lastButton_ ? lastButton_ : address_, button);
        lastButton_ = button;
    }
    // The toolbar's own button for the buttons it has no room for: never needed here, but
    // a screen reader lists it all the same.
    if (auto* more = toolBar_->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(QStringLiteral("Autres boutons"));
}

// The pictures are drawn from their SVG at the size asked, and the screen's ratio.
void BrowserWindow::applyScale() {
    static const QFont letters = QApplication::font();
    static const QFont tips = QToolTip::font();
    setFont(common::scaled(letters));
    QToolTip::setFont(common::scaled(tips));
    toolBar_->setIconSize(QSize(common::scaled(Cote_Image), common::scaled(Cote_Image)));
    for (QAction* a : toolBar_->actions())
        toolBar_->widgetForAction(a)->setFixedSize(common::pixels(Largeur_Barre), common::scaled(Hauteur_Bouton));
}

void BrowserWindow::setScale(double factor) {
    // The game tells its factor at each start of this program, which may be the one in force.
    if (factor == common::Scale::factor()) return;
    common::Scale::set(factor);
    applyScale();
    if (isVisible()) place();
    layOut();
    if (scaleChanged) scaleChanged(common::Scale::factor());
}

void BrowserWindow::adopt(QWidget* view) {
    // A page view with nothing to show yet is a blank page.
    QPalette blanc = view->palette();
    blanc.setColor(QPalette::Window, Qt::white);
    view->setPalette(blanc);
    view->setAutoFillBackground(true);
    view->setParent(this);
    view->setObjectName(QStringLiteral("brwWebBrowser"));
    if (view->accessibleName().isEmpty()) view->setAccessibleName(QStringLiteral("Page"));
    toolBar_->raise();  // above the page view, which it overlaps
}

void BrowserWindow::setPageView(QWidget* view) {
    QWidget* old = std::exchange(page_, view);
    adopt(view);
    layOut();
    view->show();
    setTabOrder(lastButton_, view);
    delete old;
}

void BrowserWindow::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    if (painted_) return;
    painted_ = true;
    // After this drawing has reached the screen.
    if (firstPainted) QTimer::singleShot(0, this, firstPainted);
}

void BrowserWindow::handle(const std::function<void()>& handler) {
    handler();
    synchronize();
}

void BrowserWindow::open(const QString& startingAddress) {
    if (loaded_) {
        if (isMinimized()) showNormal();
        raise();
        activateWindow();
        return;
    }
    loaded_ = true;
    model_.Charger();
    model_.StartingAddress = startingAddress.toStdString();
    handle([this] { model_.Form_Load(); });
}

void BrowserWindow::setBoard(QWindow* board) {
    board_ = board;
    winId();
    windowHandle()->setTransientParent(board);
}

void BrowserWindow::setBlocked(bool blocked) {
    blocked_ = blocked;
}

void BrowserWindow::downloadComplete() {
    handle([this] { model_.brwWebBrowser_DownloadComplete(); });
}

void BrowserWindow::navigateComplete() {
    handle([this] { model_.brwWebBrowser_NavigateComplete2(); });
}

void BrowserWindow::Show() {
    synchronize();
    place();
    common::keepOffTaskbar(*this);
    show();
    raise();
    activateWindow();
}

void BrowserWindow::Redessiner_Barre() {
    toolBar_->update();
}

// Pixels back to twips at the scale: the model lays the window out in twips.
int BrowserWindow::ScaleWidth() {
    return static_cast<int>(std::lround(width() * common::Scale::TwipsPerPixel / common::Scale::factor()));
}

int BrowserWindow::ScaleHeight() {
    return static_cast<int>(std::lround(height() * common::Scale::TwipsPerPixel / common::Scale::factor()));
}

void BrowserWindow::synchronize() {
    const QString caption = q(model_.Caption);
    if (windowTitle() != caption) setWindowTitle(caption);

    QStringList list;
    for (const std::string& s : model_.cboAddress.List) list << q(s);
    QStringList shown;
    for (int i = 0; i < address_->count(); ++i) shown << address_->itemText(i);
    const QString text = q(model_.cboAddress.Text);
    if (shown != list) {
        const QSignalBlocker quiet(address_);
        address_->clear();
        address_->addItems(list);
        address_->setCurrentIndex(list.indexOf(text));
    }
    if (address_->currentText() != text) {
        const QSignalBlocker quiet(address_);
        address_->setEditText(text);
    }

    if (model_.timTimer.Enabled != watch_.isActive()) {
        if (model_.timTimer.Enabled)
            watch_.start();
        else
            watch_.stop();
    }
    if (model_.Maximized && !isMaximized()) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        showMaximized();
    }
    layOut();
}

void BrowserWindow::layOut() {
    const int top = common::pixels(model_.picAddress.Top);
    const int barHeight = common::pixels(model_.picAddress.Height);
    bar_->setGeometry(0, top, width(), barHeight);
    address_->setGeometry(0, 0, common::pixels(model_.cboAddress.Width), barHeight);
    const int toolBarWidth = common::pixels(Largeur_Barre);
    toolBar_->setGeometry(width() - toolBarWidth, top + barHeight, toolBarWidth,
                          height() - top - barHeight);
    const Vue_Page& v = model_.brwWebBrowser;
    // The page ends where the toolbar begins: its buttons would hide the page's line ends
    // and its scroll bar.
    const int pageWidth = std::min(common::pixels(v.Width), width() - toolBarWidth - common::pixels(v.Left));
    page_->setGeometry(common::pixels(v.Left), common::pixels(v.Top), std::max(0, pageWidth),
                       std::max(0, common::pixels(v.Height)));
}

// The outer size in twips, frame included, centred on the board. The frame never takes
// the room of the toolbar's five buttons. On Wayland the twips are the content's size:
// the frame, drawn by Qt or the compositor, comes around it, and the place is the
// compositor's.
void BrowserWindow::place() {
    if (model_.Maximized) return;
    placing_ = true;
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    const QSize twips(common::pixels(Largeur_Fenetre), common::pixels(Hauteur_Fenetre));
    const QMargins frame =
        windowHandle() && !wayland ? windowHandle()->frameMargins() : QMargins();
    const int buttons = static_cast<int>(std::size(Boutons_Barre));
    const QSize content(0, common::pixels(model_.picAddress.Top + model_.picAddress.Height) +
                               buttons * common::scaled(Hauteur_Bouton));
    const QSize inner = twips.shrunkBy(frame).expandedTo(content);
    setFixedSize(inner);
    const QSize outer = inner.grownBy(frame);
    QRect over = board_ ? board_->geometry() : QRect();
    if (over.isEmpty())
        over = (this->screen() ? this->screen() : QGuiApplication::primaryScreen())
                   ->availableGeometry();
    place_ = over.topLeft() +
             QPoint((over.width() - outer.width()) / 2, (over.height() - outer.height()) / 2);
    move(place_);
    placing_ = false;
}

bool BrowserWindow::event(QEvent* e) {
    // The window manager tells the frame's size only once the window is shown.
    if (e->type() == QEvent::Show)
        QTimer::singleShot(0, this, [this] {
            if (windowHandle() && !windowHandle()->frameMargins().isNull()) place();
        });
    return QWidget::event(e);
}

bool BrowserWindow::eventFilter(QObject* watched, QEvent* e) {
    if (watched != address_ && watched != address_->lineEdit()) return false;
    if (e->type() == QEvent::ShortcutOverride) {
        // A key typed in the box is the box's (Escape would stop the page): only the
        // history's keys and Refresh stay shortcuts there.
        auto* k = static_cast<QKeyEvent*>(e);
        if (!k->matches(QKeySequence::Back) && !k->matches(QKeySequence::Forward) &&
            !k->matches(QKeySequence::Refresh))
            e->accept();
        return false;
    }
    if (e->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        short KeyAscii = 13;
        handle([&] { model_.cboAddress_KeyPress(KeyAscii); });
    }
    return false;  // the key goes on to the box
}

bool InputBlocker::eventFilter(QObject* watched, QEvent* e) {
    if (!window_.blocked() || !isInput(e->type())) return false;
    // An accepted override keeps the key from reaching the toolbar's shortcuts.
    if (e->type() == QEvent::ShortcutOverride) e->accept();
    if (e->type() == QEvent::Shortcut) return true;
    auto* w = qobject_cast<QWidget*>(watched);
    return w && (w == &window_ || window_.isAncestorOf(w));
}

void BrowserWindow::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    handle([this] { model_.Form_Resize(); });
}

void BrowserWindow::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    if (placing_ || isMaximized() || !isVisible() || pos() == place_) return;
    QTimer::singleShot(0, this, [this] {
        if (!isMaximized() && pos() != place_) move(place_);
    });
}

void BrowserWindow::closeEvent(QCloseEvent* e) {
    if (blocked_) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
    loaded_ = false;
    watch_.stop();
    if (closed) closed();
}

}  // namespace velistra::web
