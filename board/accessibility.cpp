// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology is told of the board's elements: their names in words, their
// roles and states, and the changes worth telling.
#include <QAccessibleWidget>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <string_view>

#include "board/accessibility.h"
#include "board/elements.h"
#include "rules/form1.h"
#include "rules/game.h"
#include "rules/squares.h"

namespace velistra::board {

namespace {

int playerOfColour(Couleur c) {
    for (int p = 1; p <= 4; ++p)
        if (Couleurs_Joueurs[p] == c) return p;
    return 0;
}

QString squareName(int s) {
    return QString::fromUtf8(Cases[s].Nom).trimmed();
}

bool named(const Disposition& d, std::string_view name) {
    return d.Nom == name;
}

// What a picture stands for: the die's face, the banknote's value, the door.
QString pictureMeaning(const std::string& p) {
    if (p.size() == 3 && p.starts_with("de")) return QStringLiteral("Dé %1").arg(p[2]);
    if (p == "billet") return QStringLiteral("Billet");
    if (p.size() == 7 && p.starts_with("billet") && p[6] >= '0' && p[6] <= '8')
        return QStringLiteral("Billet de %1 Euro").arg(Valeur_Billet[p[6] - '0']);
    if (p == "porte") return QStringLiteral("Quitter le jeu");
    if (p == "aide") return QStringLiteral("Aide");
    if (p == "globe") return QStringLiteral("Globe");
    return {};
}

QString discName(const Disposition& d, const Element& e) {
    if (d.Index >= 40) {  // a legend disc: players 1 to 4 in each legend
        const int p = (d.Index - 40) % 4 + 1;
        return QStringLiteral("Couleur du joueur %1 : %2").arg(p).arg(Noms_Couleurs_Joueurs[p]);
    }
    const int p = playerOfColour(e.FillColor);
    const QString token = p ? QStringLiteral("Pion du joueur %1").arg(p) : QStringLiteral("Pion");
    return QStringLiteral("%1 sur %2").arg(token, squareName(d.Index));
}

QString ownerName(int square, const QString& caption) {
    const int p = caption.toInt();
    return p ? QStringLiteral("%1 appartient au joueur %2").arg(squareName(square)).arg(p)
             : QStringLiteral("%1, sans propriétaire").arg(squareName(square));
}

// "800 Euro P1" on the screen; in words, with whose account it is. Read by hand: a regular
// expression would bring its engine's library into memory from the first frame, 400 KiB.
QString accountName(int player, const QString& caption) {
    const auto digits = [](QStringView s) {
        return !s.isEmpty() &&
               std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    const QStringList parts = caption.trimmed().split(u' ');
    const bool account = parts.size() == 3 && parts[1] == u"Euro" && parts[2].startsWith(u'P') &&
                         digits(QStringView(parts[2]).sliced(1)) &&
                         digits(QStringView(parts[0]).sliced(parts[0].startsWith(u'-') ? 1 : 0));
    if (!account) return QStringLiteral("Joueur %1 : %2").arg(player).arg(caption.trimmed());
    const int squares = QStringView(parts[2]).sliced(1).toInt();
    return QStringLiteral("Joueur %1 : %2 Euro, %3 terrain%4")
        .arg(player)
        .arg(parts[0])
        .arg(squares)
        .arg(squares > 1 ? "s" : "");
}

// The position list names the square only once the player has moved.
QString positionName(int player, const Element& e) {
    const QString who = QStringLiteral("Joueur %1").arg(player);
    QString where = QString::fromStdString(e.Caption).trimmed();
    if (where.startsWith(who)) where = where.mid(who.size()).trimmed();
    QString name = where.isEmpty() ? who : QStringLiteral("%1 : %2").arg(who, where);
    if (e.BorderStyle == 1) name += QStringLiteral(", à toi de jouer");
    return name;
}

QString cardName(const Disposition& d, const QString& caption) {
    const QString deck = named(d, "Label_Chance") ? QStringLiteral("Carte Chance")
                                                  : QStringLiteral("Carte Caisse de communauté");
    const QString text = caption.simplified();
    return text.isEmpty() ? deck : QStringLiteral("%1 : %2").arg(deck, text);
}

QString matName(int slot, const std::string& picture) {
    if (picture.size() == 7 && picture.starts_with("billet"))
        return QStringLiteral("%1 sur le tapis").arg(pictureMeaning(picture));
    return QStringLiteral("Place %1 du tapis").arg(slot);
}

// The rules in short, under the dice: read as a page's paragraphs, not with every move of
// the focus into the panel; "Aide" reads them out on request.
bool helpParagraph(const Disposition& d) {
    for (const char* name : {"Label6", "Label3", "Label11", "Label12", "Label13", "Label14"})
        if (named(d, name)) return true;
    return false;
}

// What is drawn only to be looked at, and would be told twice over: the player's number on
// a legend's disc, which already says whose colour it is (the accounts' legend would read
// "1" three times: three digits lie there), and the two globes beside the help's link.
bool decoration(const Disposition& d) {
    return (named(d, "Label10") && d.Index >= 40) || named(d, "Picture1") || named(d, "Picture2");
}

bool isCurrentPlayerRow(const Disposition& d, const Element& e) {
    return named(d, "Label1") && e.BorderStyle == 1;
}

void announce(QWidget* w, QAccessible::Event type) {
    QAccessibleEvent event(w, type);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

bool ownerMarker(const Disposition& d) {
    return named(d, "Label10") && d.Index >= 0 && d.Index <= 39;
}

QString paymentName(const Form1& f, int payer) {
    const auto caption = [](const Element& e) {
        return QString::fromStdString(e.Caption).simplified();
    };
    const QString amount = caption(f.Label8);  // "Prix : 60 Euro" or "Loyer : 44 Euro"
    if (caption(f.Label_Acheter_Ou_Loyer) == QLatin1String("Je paie"))
        return QStringLiteral("%1 à payer %2 par le joueur %3")
            .arg(amount, caption(f.Label9))
            .arg(payer);
    const QString price = amount.section(QLatin1Char(':'), 1).trimmed();
    return QStringLiteral("%1 %2, %3").arg(caption(f.Frame_Je_Paie), caption(f.Label7), price);
}

QString ElementView::nameOf(const Element& e) const {
    if (nameSource && e.Visible) return nameSource();
    const QString caption = QString::fromStdString(e.Caption);
    if (ownerMarker(row_)) return ownerName(row_.Index, caption);
    if (named(row_, "Label4")) return accountName(row_.Index, caption);
    if (named(row_, "Label1")) return positionName(row_.Index + 1, e);
    if (named(row_, "Label_Chance") || named(row_, "Label_Caisse_C"))
        return cardName(row_, caption);
    if (named(row_, "Image_Tapis")) return matName(row_.Index, e.Picture);
    switch (row_.Genre) {
        case Genre::Cadre:
        case Genre::Etiquette:
            return caption;
        case Genre::Disque:
            return discName(row_, e);
        case Genre::Bouton:
            return caption.isEmpty() ? pictureMeaning(e.Picture) : caption;
        case Genre::Image:
        case Genre::Boite_Image:
            return pictureMeaning(e.Picture);
    }
    return caption;
}

bool ElementView::isMessageLine() const {
    return named(row_, "Lab_Messages");
}

QAccessible::Role ElementView::accessibleRole() const {
    // The message line is the game's status: a screen reader follows its text.
    if (isMessageLine()) return QAccessible::StatusBar;
    // The players' positions, the current one selected.
    if (named(row_, "Frame_Position_Joueurs")) return QAccessible::List;
    if (named(row_, "Label1")) return QAccessible::ListItem;
    if (helpParagraph(row_)) return QAccessible::Paragraph;
    switch (row_.Genre) {
        case Genre::Cadre:
            return QAccessible::Grouping;
        case Genre::Etiquette:
            return activatable() ? QAccessible::Link : QAccessible::StaticText;
        case Genre::Bouton:
            return QAccessible::PushButton;
        case Genre::Image:
            return activatable() ? QAccessible::PushButton : QAccessible::Graphic;
        case Genre::Disque:
        case Genre::Boite_Image:
            return QAccessible::Graphic;
    }
    return QAccessible::NoRole;
}

int ElementView::face() const {
    const std::string& p = state_.Picture;
    return p.size() == 3 && p.starts_with("de") && p[2] >= '1' && p[2] <= '6' ? p[2] - '0' : 0;
}

// A die rolls through a dozen faces in a turn, disabled: it is told once, with the face it
// came to rest on, when it can be played again.
void ElementView::announceChange(const Element& before) {
    QWidget* w = widget();
    if (named(row_, "IMAG_2_Dés") && activatable()) {
        if (!state_.Enabled || face() == toldFace_) return;
        toldFace_ = face();
        announce(w, QAccessible::NameChanged);
        QAccessibleValueChangeEvent event(w, face());
        QAccessible::updateAccessibility(&event);
        return;
    }
    if (nameOf(state_) != nameOf(before)) announce(w, QAccessible::NameChanged);
    if (isMessageLine() && state_.Caption != before.Caption) {
        // Read out as a polite live region reads its new text.
        QAccessibleTextUpdateEvent event(w, 0, QString::fromStdString(before.Caption), caption());
        QAccessible::updateAccessibility(&event);
    }
    if (isCurrentPlayerRow(row_, state_) != isCurrentPlayerRow(row_, before)) {
        QAccessible::State changed;
        changed.selected = true;
        QAccessibleStateChangeEvent event(w, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void ElementView::announceSight() {
    const bool inSight = !outOfSight();
    if (inSight == inSight_) return;
    inSight_ = inSight;
    if (!QAccessible::isActive()) return;
    QAccessible::State changed;
    changed.offscreen = true;
    QAccessibleStateChangeEvent event(widget(), changed);
    QAccessible::updateAccessibility(&event);
    // Qt's bridge tells no change of "offscreen": a reader that keeps the states it was
    // told would still read the help once the panel has shrunk over it.
    QAccessibleEvent shown(widget(), inSight ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&shown);
}

namespace {

// An element as assistive technology sees it: the view's name, role and sight, the
// tooltip as description, a press action on what can be clicked, a die's face as value,
// the current player's row selected, the message line's text.
class ElementAccessible : public QAccessibleWidget,
                          public QAccessibleValueInterface,
                          public QAccessibleTextInterface {
  public:
    explicit ElementAccessible(QWidget* w) : QAccessibleWidget(w) {}

    bool isValid() const override { return QAccessibleWidget::isValid() && view(); }

    QString text(QAccessible::Text t) const override {
        const ElementView* v = view();
        if (v && t == QAccessible::Name) return v->accessibleName();
        if (v && t == QAccessible::Value && v->face()) return QString::number(v->face());
        // Its tooltip is for the mouse: said after each message, it would drown them.
        if (v && t == QAccessible::Description && v->isMessageLine()) return {};
        return QAccessibleWidget::text(t);
    }

    QAccessible::Role role() const override {
        const ElementView* v = view();
        return v ? v->accessibleRole() : QAccessibleWidget::role();
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const ElementView* v = view();
        if (!v) return s;
        if (v->outOfSight()) s.offscreen = true;
        if (decoration(v->row())) s.invisible = true;
        if (named(v->row(), "Label1")) {
            s.selectable = true;
            s.selected = isCurrentPlayerRow(v->row(), v->state());
        }
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        const ElementView* v = view();
        if (t == QAccessible::ValueInterface && v && v->face())
            return static_cast<QAccessibleValueInterface*>(this);
        if (t == QAccessible::TextInterface && v && v->isMessageLine())
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (const ElementView* v = view(); v && v->activatable() && widget()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& action) override {
        if (action != pressAction()) return QAccessibleWidget::doAction(action);
        // After the call returns: a turn runs for a while and waits in between.
        QPointer<QWidget> w = widget();
        QTimer::singleShot(0, w, [w] {
            auto* v = dynamic_cast<ElementView*>(w.data());
            if (v && v->activatable() && w->isEnabled() && w->isVisible()) v->activate();
        });
    }

    // The die's face.
    QVariant currentValue() const override { return view() ? view()->face() : 0; }
    void setCurrentValue(const QVariant&) override {}  // a die shows what was thrown
    QVariant maximumValue() const override { return 6; }
    QVariant minimumValue() const override { return 1; }
    QVariant minimumStepSize() const override { return 1; }

    // The message line's text, read only.
    QString text(int start, int end) const override { return caption().mid(start, end - start); }
    int characterCount() const override { return int(caption().size()); }
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

  private:
    // Null while the widget is being destroyed: its view part has gone.
    ElementView* view() const { return dynamic_cast<ElementView*>(widget()); }
    QString caption() const { return view() ? view()->caption() : QString(); }
};

QAccessibleInterface* elementAccessible(const QString&, QObject* object) {
    auto* v = dynamic_cast<ElementView*>(object);
    return v ? new ElementAccessible(v->widget()) : nullptr;
}

}  // namespace

void installElementAccessibility() {
    static const bool installed = (QAccessible::installFactory(elementAccessible), true);
    Q_UNUSED(installed);
}

}  // namespace velistra::board
