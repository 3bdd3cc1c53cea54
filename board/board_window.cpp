// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/board_window.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QBackingStore>
#include <QPainter>
#include <QShortcut>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <sys/mman.h>
#include <unistd.h>

#include "board/accessibility.h"
#include "board/pictures.h"
#include "common/after_display.h"
#include "common/window_hints.h"
#include "common/x11.h"
#include "sound/sons_qt.h"

namespace velistra::board {

namespace {

constexpr const char* Titre_Quitter = "- Démonstration gratuite - velistra -";
constexpr const char* Question_Quitter = "   Veux tu quitter le jeu ?";
constexpr const char* Pointeur_Lien = "globe_pointeur";  // over the link

bool sameContainer(const char* a, const char* b) {
    return a == b || (a && b && std::strcmp(a, b) == 0);
}

bool windowed(Genre g) {
    return g == Genre::Cadre || g == Genre::Bouton || g == Genre::Boite_Image;
}

// Without it, the window would reach assistive technology as an unnamed "filler".
QAccessibleInterface* windowAccessible(const QString&, QObject* object) {
    auto* window = dynamic_cast<BoardWindow*>(object);
    return window ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
}

void installAccessibility() {
    static const bool installed = (QAccessible::installFactory(windowAccessible), true);
    Q_UNUSED(installed);
    installElementAccessibility();
}

// Nothing is saved and no handler may run after the Yes: leave at once.
void exitNow() {
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace

BoardWindow::BoardWindow(Sounds* sounds)
    // A normal window: a utility one is listed nowhere, and some managers fail on it.
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      platform_(*this, [this] { synchronize(); }),
      ownSounds_(sounds ? nullptr : std::make_unique<SonsQt>()),
      sounds_(sounds ? *sounds : *ownSounds_),
      game_(form_, platform_, sounds_),
      narrator_(*this, form_, game_),
      exit_(exitNow) {
    // At a scale the build did not draw them for, the pictures are most of the first frame's
    // work: they are drawn on another core while the window is built, the board first, then
    // the elements' pictures once they are known (orderPictures).
    const QString board = QString::fromUtf8(Image_Form1);
    ahead_.start({{board, scaledSize(board), devicePixelRatioF()}});
    installAccessibility();
    if (ownSounds_) ownSounds_->Attendre_Affichage_Par(common::afterDisplay);
    platform_.setQuestionWatcher([this](bool open) { web_.setQuestionOpen(open); });
    setWindowTitle(QString::fromUtf8(Titre_Form1));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, qtColor(Fond_Form1));
    setPalette(pal);
    setAutoFillBackground(true);
    resize(common::pixels(Largeur_Form1), common::pixels(Hauteur_Form1));

    build(nullptr, this);
    link_ = view<LabelWidget>("Label15");  // looked at by every synchronize
    view<FrameWidget>("Frame_Je_Paie")->nameSource = [this] {
        return paymentName(form_, game_.Joueur_Courant);
    };
    // While a turn has the element that held the focus disabled or hidden, the focus waits
    // on the dice panel: a screen reader then names the player, not the whole window.
    setFocusProxy(element("Frame_Dés"));
    routeEvents();
    addScaleKeys();
    scaleToolTips();
    orderFocus();

    game_.Form_Load();
    synchronize();
    orderPictures();
    // Managers and Wayland compositors place a window as they please: the screen is had
    // through the full-screen state. The load's size and place above stay, for an X
    // server with no manager, where nothing else would size the window.
    setWindowState(windowState() | Qt::WindowFullScreen);
    common::keepOffTaskbar(*this);
    if (common::onX11()) web_.setParentWindow(winId());
    windowHandle()->installEventFilter(this);
}

BoardWindow::~BoardWindow() = default;

// Plain elements first, then the windowed ones above them, each kind in table order.
void BoardWindow::build(const char* container, QWidget* parent) {
    for (bool windowedPass : {false, true}) {
        for (const Disposition& d : Disposition_Form1()) {
            if (!sameContainer(d.Conteneur, container) || windowed(d.Genre) != windowedPass)
                continue;
            ElementView* v = createElement(d, parent);
            links_.push_back({form_.Trouver(d.Nom, d.Index), v});
            if (d.Genre == Genre::Cadre) build(d.Nom, v->widget());
        }
    }
}

void BoardWindow::synchronize() {
    for (const Link& l : links_)
        if (l.model && !l.view->shows(*l.model)) l.view->apply(*l.model);
    // The link takes the focus only while the help shows it.
    const bool hidden = link_->outOfSight();
    link_->setFocusPolicy(hidden ? Qt::NoFocus : Qt::TabFocus);
    if (hidden && link_->hasFocus()) setFocus(Qt::OtherFocusReason);
    if (QAccessible::isActive())
        for (const Link& l : links_) l.view->announceSight();
    narrator_.tell();
}

QWidget* BoardWindow::element(std::string_view name, int index) const {
    for (const Link& l : links_)
        if (l.view->row().Nom == name && l.view->row().Index == index) return l.view->widget();
    return nullptr;
}

template <class W>
W* BoardWindow::view(std::string_view name, int index) const {
    return dynamic_cast<W*>(element(name, index));
}

void BoardWindow::rules(const std::function<void()>& handler) {
    handler();
    synchronize();
    placeFocus();
}

// The layout starts the focus on "Ajouter 1 joueur", then the quick deal and "Aide"; the
// dice, the link, the banknotes row by row and the door follow. The focus never goes to a
// hidden or disabled element, so the banknotes are reached only while a payment is due.
void BoardWindow::orderFocus() {
    focusChain_ = {element("Ajouter_1_joueur"), element("Cde_Aléatoires"), element("Command1"),
                   element("IMAG_2_Dés", 0),    element("IMAG_2_Dés", 7),  element("Label15")};
    for (int i : {6, 7, 8, 3, 4, 5, 0, 1, 2}) focusChain_.push_back(element("Imag_Distrib_B", i));
    focusChain_.push_back(element("Bouton_Quitter"));
    for (QWidget* w : focusChain_) {
        // Images take the focus from the keyboard only: a click leaves it where it was.
        if (w->focusPolicy() == Qt::NoFocus) w->setFocusPolicy(Qt::TabFocus);
    }
    for (size_t i = 1; i < focusChain_.size(); ++i)
        QWidget::setTabOrder(focusChain_[i - 1], focusChain_[i]);
}

// The focus waits on the window when the element that held it was disabled or hidden (a
// die during a turn, a banknote when the payment is settled). Once the rules are done it
// goes back there, or else to what is played next: a die, or a banknote of a rent to pay.
void BoardWindow::placeFocus() {
    const auto usable = [](QWidget* w) { return w->isEnabled() && w->isVisible(); };
    const auto playable = [this](QWidget* w) {
        return w == element("IMAG_2_Dés", 0) || w == element("IMAG_2_Dés", 7) ||
               w->parentWidget() == element("Frame_Je_Paie");
    };
    QWidget* next = nullptr;
    if (focusWidget() == this || focusWidget() == focusProxy()) {
        for (QWidget* w : focusChain_)
            if (!next && dynamic_cast<ElementView*>(w)->waitsForFocus() && usable(w)) next = w;
        for (QWidget* w : focusChain_)
            if (!next && playable(w) && usable(w)) next = w;
    }
    for (QWidget* w : focusChain_) dynamic_cast<ElementView*>(w)->stopWaitingForFocus();
    if (next) next->setFocus(Qt::OtherFocusReason);
}

void BoardWindow::routeEvents() {
    // The dice: a press of any button, then the click that plays a turn.
    for (int i : {0, 7}) {
        auto* die = view<ImageWidget>("IMAG_2_Dés", i);
        die->pressed = [this, i](int b) { rules([&] { game_.IMAG_2_Dés_MouseDown(i, b); }); };
        die->clicked = [this, i] {
            narrator_.turnStarts();
            rules([&] { game_.IMAG_2_Dés_Click(i); });
        };
    }
    // The banknotes of the payment panel.
    for (int i = 0; i <= 8; ++i) {
        auto* note = view<ImageWidget>("Imag_Distrib_B", i);
        note->pressed = [this, i](int b) { rules([&] { game_.Imag_Distrib_B_MouseDown(i, b); }); };
        note->clicked = [this, i] { rules([&] { game_.Imag_Distrib_B_Click(i); }); };
    }
    // The window's own behaviour: help, quit.
    QObject::connect(view<ButtonWidget>("Command1"), &QPushButton::clicked, this,
                     [this] {
                         setHelpHeight(Hauteur_Aide);
                         narrator_.tellHelp();
                     });
    view<FrameWidget>("Frame_Dés")->surfaceClicked = [this] { setHelpHeight(Hauteur_Sans_Aide); };
    view<ImageWidget>("Bouton_Quitter")->clicked = [this] { quit(); };
    // The set-up: the number of players and the quick deal, shown once it is over.
    QObject::connect(view<ButtonWidget>("Ajouter_1_joueur"), &QPushButton::clicked, this,
                     [this] { rules([&] { game_.Ajouter_1_joueur_Click(); }); });
    QObject::connect(view<ButtonWidget>("Cde_Aléatoires"), &QPushButton::clicked, this,
                     [this] {
                         rules([&] { game_.Cde_Aléatoires_Click(); });
                         narrator_.tellAccounts();
                     });
    view<LabelWidget>("Label15")->clicked = [this] { web_.open(); };
    web_.failed = [this](const QString& why) { platform_.MsgBox(why.toStdString()); };
}

// Ctrl and + or − a tenth bigger or smaller, Ctrl and 0 back to the fit of the screen.
void BoardWindow::addScaleKeys() {
    const auto keys = [this](std::initializer_list<QKeySequence> sequences, auto factor) {
        for (const QKeySequence& k : sequences)
            QObject::connect(new QShortcut(k, this), &QShortcut::activated, this,
                             [this, factor] { setScale(factor()); });
    };
    // Bigger stops at the fit: past it the bottom row and the door would leave the screen.
    keys({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)}, [this] {
        const double f = common::Scale::factor();
        return f >= screenFit() ? f : std::min(common::Scale::step(f, 1), screenFit());
    });
    keys({QKeySequence::ZoomOut}, [] { return common::Scale::step(common::Scale::factor(), -1); });
    keys({QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { return screenFit(); });
}

double BoardWindow::screenFit() const {
    const QSize s = screen()->geometry().size();
    return common::Scale::fit(s.width(), s.height());
}

// The board's tooltips are lettered at its factor, like everything else on it.
void BoardWindow::scaleToolTips() {
    static const QFont unscaled = QToolTip::font();
    const QFont font = common::scaled(unscaled);
    QToolTip::setFont(font);
    // Qt keeps its tooltip window once made, with the font it had then.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel")) w->setFont(font);
}

void BoardWindow::setScale(double factor) {
    if (factor == common::Scale::factor()) return;  // nothing to draw again or to tell
    common::Scale::set(factor);
    scaleToolTips();
    for (const Link& l : links_) l.view->rescale();
    for (const Link& l : links_)
        if (auto* frame = dynamic_cast<FrameWidget*>(l.view)) frame->clipRows();
    showLinkCursor();
    web_.rescaled();
    update();
}

// The pictures of the elements in sight, which the first frame shows after the board; then
// the icon and the link's cursor, which wait until the display has drawn it.
void BoardWindow::orderPictures() {
    std::vector<PicturesAhead::Order> ahead;
    for (const Link& l : links_) {
        if (!l.view->widget()->isVisibleTo(this)) continue;  // a picture's size is read once
        if (const ElementView::Picture shown = l.view->shownPicture(); !shown.name.isEmpty())
            ahead.push_back({shown.name, shown.size, devicePixelRatioF()});
    }
    firstPictures_ = ahead;
    const QString icon = QString::fromUtf8(Icone_Form1);
    for (int side : Cotes_Icone) ahead.push_back({icon, QSize(side, side), 1});
    const QString cursor = QString::fromUtf8(Pointeur_Lien);
    ahead.push_back({cursor, scaledSize(cursor), devicePixelRatioF()});
    ahead_.start(ahead);
}

// What no one sees in the first frame waits until the display has drawn it.
void BoardWindow::dress() {
    const QString icon = QString::fromUtf8(Icone_Form1);
    for (int side : Cotes_Icone) ahead_.take(icon, QSize(side, side), 1);
    setWindowIcon(pictureIcon(icon));
    showLinkCursor();
    ahead_.keepDrawn();  // for the next start
}

void BoardWindow::showLinkCursor() {
    const QString name = QString::fromUtf8(Pointeur_Lien);
    ahead_.take(name, scaledSize(name), devicePixelRatioF());
    element("Label15")->setCursor(pictureCursor(name, devicePixelRatioF()));
}

void BoardWindow::setHelpHeight(int twips) {
    form_.Frame_Dés.Height = twips;
    synchronize();
    placeFocus();
}

void BoardWindow::quit() {
    sounds_.Jouer_Son("fin.wav");
    if (!platform_.Confirmer(Titre_Quitter, Question_Quitter)) return;
    if (ownSounds_) ownSounds_->Fermer();
    web_.endNow();
    exit_();
}

void BoardWindow::paintEvent(QPaintEvent*) {
    const QString name = QString::fromUtf8(Image_Form1);
    const QSize size = scaledSize(name);
    if (board_.isNull() || board_.devicePixelRatio() != devicePixelRatioF() ||
        board_.deviceIndependentSize().toSize() != size) {
        board_ = ahead_.take(name, size, devicePixelRatioF());
        if (board_.isNull()) board_ = renderPicture(name, size, devicePixelRatioF());
    }
    // Into the pixmap cache, where the elements painted next find them.
    for (const PicturesAhead::Order& o : std::exchange(firstPictures_, {}))
        ahead_.take(o.name, o.size, o.ratio);
    QPainter p(this);
    p.drawPixmap(0, 0, board_);
    // The frame goes to the display at the end of this painting, before any timer.
    if (!dressed_) {
        dressed_ = true;
        QTimer::singleShot(0, this, [this] { common::afterDisplay(this, [this] { dress(); }); });
    }
}

bool BoardWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose && !storeReady_) {
        storeReady_ = true;
        readyBackingStore();
    }
    return QWidget::eventFilter(watched, event);
}

// The first frame fills a screen-sized buffer shared with the display: one page fault for
// each 4 KiB of it took as long as building the window. The buffer is given its size just
// before Qt would, and its pages asked for in one call.
void BoardWindow::readyBackingStore() {
    QBackingStore* store = backingStore();
    // On X11 only: a Wayland compositor gives the window its size after the first expose.
    if (!store || !common::onX11()) return;
    if (store->size() != size()) store->resize(size());
    const auto* image = dynamic_cast<const QImage*>(store->paintDevice());
    if (!image || image->isNull()) return;
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<uintptr_t>(image->constBits());
    const auto end = begin + static_cast<uintptr_t>(image->sizeInBytes());
    const uintptr_t first = begin & ~(page - 1);
    // An older kernel refuses the advice: the pages then come one fault at a time.
    madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
}

void BoardWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (shown_) return;
    shown_ = true;
    // The focus frame shows from the first frame, not from the first Tab.
    setAttribute(Qt::WA_KeyboardFocusChange);
    element("Ajouter_1_joueur")->setFocus(Qt::OtherFocusReason);
    activateWindow();
}

}  // namespace velistra::board
