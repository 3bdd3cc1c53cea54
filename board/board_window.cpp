#include "board_window.h"

#include <QPainter>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pictures.h"
#include "sons_qt.h"

namespace velistra::board {

namespace {

constexpr const char* Titre_Quitter = "- Démonstration gratuite - velistra -";
constexpr const char* Question_Quitter = "   Veux tu quitter le jeu ?";
constexpr int Hauteur_Aide = 6195;
constexpr int Hauteur_Sans_Aide = 3075;

bool sameContainer(const char* a, const char* b) {
    return a == b || (a && b && std::strcmp(a, b) == 0);
}

bool windowed(Genre g) {
    return g == Genre::Cadre || g == Genre::Bouton || g == Genre::Boite_Image;
}

// Nothing is saved and no handler may run after the Yes: leave at once.
void exitNow() {
    std::fflush(nullptr);
    std::_Exit(0);
}

}  // namespace

BoardWindow::BoardWindow(Sons* sounds)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint),
      platform_(*this, [this] { synchronize(); }),
      ownSounds_(sounds ? nullptr : std::make_unique<SonsQt>()),
      sounds_(sounds ? *sounds : *ownSounds_),
      game_(form_, platform_, sounds_),
      exit_(exitNow) {
    platform_.setQuestionWatcher([this](bool open) { web_.setQuestionOpen(open); });
    setWindowTitle(QString::fromUtf8(Titre_Form1));
    setWindowIcon(pictureIcon(QString::fromUtf8(Icone_Form1)));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, qtColor(Fond_Form1));
    setPalette(pal);
    setAutoFillBackground(true);
    resize(pixels(12000), pixels(8895));

    build(nullptr, this);
    routeEvents();
    element("Label15")->setCursor(
        pictureCursor(QStringLiteral("globe_pointeur"), devicePixelRatioF()));
    QWidget::setTabOrder(element("Ajouter_1_joueur"), element("Cde_Aléatoires"));
    QWidget::setTabOrder(element("Cde_Aléatoires"), element("Command1"));

    game_.Form_Load();
    synchronize();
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
}

void BoardWindow::routeEvents() {
    // The dice: a press of any button, then the click that plays a turn.
    for (int i : {0, 7}) {
        auto* die = view<ImageWidget>("IMAG_2_Dés", i);
        die->pressed = [this, i](int b) { rules([&] { game_.IMAG_2_Dés_MouseDown(i, b); }); };
        die->clicked = [this, i] { rules([&] { game_.IMAG_2_Dés_Click(i); }); };
    }
    // The banknotes of the payment panel.
    for (int i = 0; i <= 8; ++i) {
        auto* note = view<ImageWidget>("Imag_Distrib_B", i);
        note->pressed = [this, i](int b) { rules([&] { game_.Imag_Distrib_B_MouseDown(i, b); }); };
        note->clicked = [this, i] { rules([&] { game_.Imag_Distrib_B_Click(i); }); };
    }
    // The window's own behaviour: help, quit.
    QObject::connect(view<ButtonWidget>("Command1"), &QPushButton::clicked, this,
                     [this] { setHelpHeight(Hauteur_Aide); });
    view<FrameWidget>("Frame_Dés")->surfaceClicked = [this] { setHelpHeight(Hauteur_Sans_Aide); };
    view<ImageWidget>("Bouton_Quitter")->clicked = [this] { quit(); };
    // Not handled yet: the number of players and the quick deal.
    QObject::connect(view<ButtonWidget>("Ajouter_1_joueur"), &QPushButton::clicked, this, [] {});
    QObject::connect(view<ButtonWidget>("Cde_Aléatoires"), &QPushButton::clicked, this, [] {});
    view<LabelWidget>("Label15")->clicked = [this] { web_.open(); };
}

void BoardWindow::setHelpHeight(int twips) {
    form_.Frame_Dés.Height = twips;
    synchronize();
}

void BoardWindow::quit() {
    sounds_.Jouer_Son("fin.wav");
    if (!platform_.Confirmer(Titre_Quitter, Question_Quitter)) return;
    if (ownSounds_) ownSounds_->Fermer();
    web_.endNow();
    exit_();
}

void BoardWindow::paintEvent(QPaintEvent*) {
    if (board_.isNull() || board_.devicePixelRatio() != devicePixelRatioF())
        board_ =
            QPixmap::fromImage(drawPicture(QString::fromUtf8(Image_Form1), devicePixelRatioF()));
    QPainter p(this);
    p.drawPixmap(0, 0, board_);
}

void BoardWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (shown_) return;
    shown_ = true;
    element("Ajouter_1_joueur")->setFocus(Qt::OtherFocusReason);
    activateWindow();
}

}  // namespace velistra::board
