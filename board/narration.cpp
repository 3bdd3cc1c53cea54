// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/narration.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace velistra::board {

namespace {

// The constructor gives this name to its announcer widgets and announcerAccessible knows them by
// it; the two must agree, or the widgets lose their notification role.
constexpr const char* Nom_Annonces = "annonces";

// Line breaks and runs of spaces become single spaces, which the word count in tell() relies on.
QString q(const std::string& s) {
    return QString::fromStdString(s).simplified();
}

// The face a die's picture shows ("de4"), 0 for none.
int faceOf(const std::string& picture) {
    return picture.size() == 3 && picture.starts_with("de") ? picture[2] - '0' : 0;
}

// Readers speak a notification when it shows: Orca as it comes, whatever has the focus.
QAccessibleInterface* announcerAccessible(const QString&, QObject* object) {
    // Null for other objects leaves them to Qt's other factories and its own interfaces.
    auto* w = qobject_cast<QWidget*>(object);
    if (!w || w->objectName() != QLatin1String(Nom_Annonces)) return nullptr;
    return new QAccessibleWidget(w, QAccessible::Notification);
}

}  // namespace

void installNarratorAccessibility() {
    // The static's initialiser runs once, so a second narrator does not install the factory again.
    static const bool installed = (QAccessible::installFactory(announcerAccessible), true);
    Q_UNUSED(installed);
}

Narrator::Narrator(QWidget& window, const Form1& form, const Game& game)
    : form_(form), game_(game) {
    // Before the announcers exist, so that none can be given an interface without the factory.
    installNarratorAccessibility();
    for (QWidget*& a : announcers_) {
        a = new QWidget(&window);
        a->setObjectName(QLatin1String(Nom_Annonces));
        a->setGeometry(0, 0, 0, 0);
        a->hide();  // never drawn: it is only heard
    }
    // Taken as already told: the first tell() speaks of these two only if they have changed since.
    message_ = form.Lab_Messages.Caption;
    players_ = game.Nb_Joueurs;
}

QString Narrator::lastTold() const {
    // The announcer before `next_`, round the ring. The size is added before the 1 is taken off,
    // so 0 wraps to the last: with two, (0 + 2 - 1) % 2 is 1.
    return announcers_[(next_ + announcers_.size() - 1) % announcers_.size()]->accessibleName();
}

void Narrator::say(const QString& text) {
    if (!text.isEmpty()) parts_ << (text.endsWith(u'.') || text.endsWith(u'!') || text.endsWith(u'?')
                                        ? text
                                        : text + u'.');
}

void Narrator::speak() {
    if (parts_.isEmpty()) return;
    QWidget* a = announcers_[next_];
    next_ = (next_ + 1) % announcers_.size();
    a->setAccessibleName(parts_.join(u' '));
    parts_.clear();
    // The name is set and the parts emptied by now, so lastTold() answers without a reader too,
    // and nothing piles up for a later call.
    if (!QAccessible::isActive()) return;
    QAccessibleEvent shown(a, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

QString Narrator::squareText(int s) const {
    const QString name = q(game_.Nom_Case[s]);
    if (const int owner = game_.Proprio_Case[s])
        return QStringLiteral("%1, au joueur %2").arg(name).arg(owner);
    if (game_.Prix_Case[s] > 0) return QStringLiteral("%1, %2 Euro").arg(name).arg(game_.Prix_Case[s]);
    return name;
}

// Must come before the token moves: tell() knows the throw by a position that differs from the one
// noted here.
void Narrator::turnStarts() {
    throwing_ = true;
    for (int p = 1; p <= 4; ++p) startPositions_[p] = game_.Pos_Joueur[p];
}

// Compares the form and the game with what was last told, queues a sentence for each difference,
// and sends them together in the order of the checks. With nothing changed it is silent, so it can
// be called after any step.
void Narrator::tell() {
    const int player = game_.Joueur_Courant;
    // The throw, once the token leaves its square: the dice then show where it goes.
    if (throwing_ && player >= 1 && player <= 4 && game_.Pos_Joueur[player] != startPositions_[player]) {
        throwing_ = false;
        const int a = faceOf(form_.IMAG_2_Dés[0].Picture), b = faceOf(form_.IMAG_2_Dés[7].Picture);
        // Counted from the start square, since the token may have only begun to move: from 35, a
        // throw of 8 gives 43 % 40, square 3. Without a total, its present square serves.
        const int reached = game_.Lancer ? (startPositions_[player] + game_.Lancer) % 40
                                         : game_.Pos_Joueur[player];
        say(game_.Lancer ? QStringLiteral("Joueur %1 : %2 et %3, %4. %5")
                               .arg(player).arg(a).arg(b).arg(game_.Lancer).arg(squareText(reached))
                         : QStringLiteral("Joueur %1 : %2 et %3. %4")
                               .arg(player).arg(a).arg(b).arg(squareText(reached)));
    }
    // A hidden card counts as empty, so the same text is told again if a call saw it hidden in
    // between.
    const auto card = [this](const Element& e, std::string& told, const char* deck) {
        const std::string now = e.Visible ? e.Caption : std::string();
        if (now == told) return;
        told = now;
        if (!q(now).isEmpty()) say(QStringLiteral("%1 : %2").arg(QString::fromUtf8(deck), q(now)));
    };
    card(form_.Label_Chance, chance_, "Carte Chance");
    card(form_.Label_Caisse_C, chest_, "Carte Caisse de communauté");
    // The message line, after the card that wrote it.
    if (form_.Lab_Messages.Caption != message_) {
        message_ = form_.Lab_Messages.Caption;
        say(q(message_));
    }
    // The offer or the rent, and who pays it.
    const bool payment = form_.Frame_Je_Paie.Visible;
    // The three captions together identify the offer: a change in one while the panel stays open
    // makes it a new offer.
    const std::string what = form_.Label7.Caption + form_.Label8.Caption + form_.Label9.Caption;
    // A rent takes the focus to the banknotes, where the panel's name tells it; an offer
    // leaves it on the die.
    const bool rent = q(form_.Label_Acheter_Ou_Loyer.Caption) == QLatin1String("Je paie");
    if (payment && !rent && (!payment_ || what != paymentWhat_)) {
        // What follows the first colon: "Prix : 60 Euro" would give "60 Euro".
        const QString amount = q(form_.Label8.Caption).section(u':', 1).trimmed();
        say(QStringLiteral("Joueur %1, achat du terrain ? %2, %3")
                    .arg(player)
                    .arg(q(form_.Label7.Caption), amount));
    }
    // Noted even when nothing was said, so that a panel closed and opened again is told anew.
    payment_ = payment;
    paymentWhat_ = what;
    // The mat as each note is laid or taken back.
    if (form_.Frame_Tapis.Caption != mat_) {
        // Noted with the panel closed too, so that a change made then is not told at the next
        // payment.
        mat_ = form_.Frame_Tapis.Caption;
        if (payment) {
            // The caption's second word: "Tapis 150 Euro" would give "150".
            const QString sum = q(mat_).section(u' ', 1, 1);
            say(sum == QLatin1String("0") ? QStringLiteral("Tapis vide")
                                          : QStringLiteral("Tapis : %1 Euro").arg(sum));
        }
    }
    if (game_.Nb_Joueurs != players_) {
        players_ = game_.Nb_Joueurs;
        say(QStringLiteral("%1 joueurs").arg(players_));
    }
    // Whose turn it is, when it passes.
    if (form_.Frame_Dés.Caption != dice_) {
        // The first caption is only noted: no turn has passed yet.
        const bool first = dice_.empty();
        dice_ = form_.Frame_Dés.Caption;
        if (!first) say(QStringLiteral("À toi de jouer, %1").arg(q(dice_).toLower()));
    }
    speak();
}

void Narrator::tellHelp() {
    QStringList lines;
    for (const Element* e : {&form_.Label3, &form_.Label12, &form_.Label13, &form_.Label14})
        lines << q(e->Caption);
    say(lines.join(u' '));
    speak();
}

void Narrator::tellAccounts() {
    QStringList accounts;
    for (int p = 1; p <= game_.Nb_Joueurs; ++p)
        accounts << QStringLiteral("joueur %1, %2 terrains").arg(p).arg(game_.Nb_Terrains[p]);
    // Two players with 7 each give "Terrains distribués : joueur 1, 7 terrains ; joueur 2, 7
    // terrains", and say() adds the full stop.
    say(QStringLiteral("Terrains distribués : %1").arg(accounts.join(QLatin1String(" ; "))));
    speak();
}

}  // namespace velistra::board
