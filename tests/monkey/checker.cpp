// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/monkey/checker.h"

#include <QWidget>
#include <algorithm>
#include <limits>
#include <set>
#include <sstream>

#include "board/elements.h"
#include "rules/layout.h"

namespace velistra::monkey {

namespace {

// The board as the game's rules give it: price and rent of each square.
struct Property {
    // In Euro. A price of 0 marks a square that nobody may own, which both the check of a deal and
    // the invariants rely on.
    int prix, loyer;
};
// Indexed by square, 0 to 39. The rent is the base one: betweenEvents doubles it when a
// neighbouring square has the same owner, and on squares 12 and 27 works it out from the dice
// instead.
constexpr Property Plateau[40] = {
    {0, 0},    {60, 12},  {0, 0},    {60, 12},  {0, 0},    {200, 40}, {100, 10}, {0, 0},
    {100, 20}, {120, 24}, {0, 0},    {140, 28}, {150, 30}, {140, 28}, {160, 32}, {200, 40},
    {180, 36}, {0, 0},    {180, 36}, {200, 40}, {0, 0},    {220, 44}, {0, 0},    {220, 44},
    {240, 48}, {200, 40}, {260, 52}, {150, 30}, {260, 52}, {280, 54}, {0, 0},    {300, 60},
    {300, 60}, {0, 0},    {320, 64}, {200, 40}, {0, 0},    {350, 70}, {0, 0},    {400, 80},
};

// Card k of each deck: its text, what it pays (to the bank when negative) and where it
// sends the token. The card drawn is known by its draw, and must show this text.
constexpr int Choix = 10000, Anniversaire = 10001, Nettoyage = 10002, Reste = -1, Recule = -2;

}  // namespace

// Kept out of the unnamed namespace because a member function of Checker returns it, so the
// class's declaration needs the same type.
struct Card {
    // Compared whole with the label's caption, leading space included.
    const char* texte;
    // Euro for the player who drew the card, or one of the codes from 10000 up, which
    // checkTurnEntry turns into a sum. With 0, no payment at all is accepted for the card.
    int montant;
    // A square from 0 to 39, or a negative code. afterTurn checks the token's place only for a
    // real square, so a card that moves back is not checked there.
    int cible;
};

namespace {

// The order matters: the index is the number worked out from the draw, so moving a row would pair
// draws with the wrong text.
constexpr Card Caisse[15] = {
    {" Payes 100 Euro ou Tires une Carte CHANCE", Choix, Reste},
    {" Payes l'hôpital 100 Euro", -100, Reste},
    {" Tu hérites de 100 Euro", 100, Reste},
    {" Police d'assurance: 10 Euro", -10, Reste},
    {" Bon anniversaire: Chaque joueur doit te donner 100 Euro", Anniversaire, Reste},
    {" Retourne à Bellevue", 0, 1},
    {" 2ème prix de beauté: 10 Euro", 10, Reste},
    {" Les contributions te remboursent 20 euro", 20, Reste},
    {" Vente de votre stock: 5 Euro", 5, Reste},
    {" VAS EN PRISON", 0, 10},
    {" Note du medecin: 50 Euro", -50, Reste},
    {" Intérêt de votre épargne: 25 Euro", 25, Reste},
    {" Erreur de la banque. Reçois 200 Euro", 200, Reste},
    {" Reçois ton revenu: 100 Euro", 100, Reste},
    {" Places toi sur la case Départ", 200, 0},
};
// Same order rule as the other deck. A card may both pay and move, as the one at index 11 does
// with 200 Euro and square 11.
constexpr Card Chance[15] = {
    {" Recule de 3 cases", 0, Recule},
    {" Rends-toi rue Henri Martin", 0, 24},
    {" Amende pour ivresse: 100 Euro", -100, Reste},
    {" Rends-toi gare de Lyon", 0, 15},
    {" Rends-toi rue de la PAIX", 0, 39},
    {" Ton épargne te rapporte 5 Euro", 5, Reste},
    {" Vas en PRISON sans passer par la case départ", 0, 10},
    {" Avance jusqu'à la case Départ", 200, 0},
    {" Amende pour excès de vitesse: 15 Euro", -15, Reste},
    {" Prix de mots croisés: Reçois 100 Euro", 100, Reste},
    {" Frais de scolarité: 150 Euro", -150, Reste},
    {" Rends-toi Bd de la VILLETTE", 200, 11},
    {" La banque te verse 50 Euro", 50, Reste},
    {" Nettoyage terrains: 100 Euro par terrains", Nettoyage, Reste},
    {" 1er prix de beauté. Reçois 200 euro", 200, Reste},
};

// Built at the first call and kept, since checkSounds looks names up after event upon event.
const std::set<std::string>& soundNames() {
    static const std::set<std::string> names = [] {
        std::set<std::string> n = {"a_vendre.wav", "bonjour.wav", "chance.wav",  "communau.wav",
                                   "double.wav",   "fin.wav",     "lancer.wav",  "loyer.wav",
                                   "merci1.wav",   "merci2.wav",  "merci3.wav",  "merci4.wav",
                                   "parc.wav",     "pion.wav",    "secouer.wav", "visite.wav",
                                   "w40.wav"};
        for (int s : {0,  1,  3,  4,  5,  6,  8,  9,  11, 12, 13, 14, 15, 16, 18, 19,
                      21, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 34, 35, 37, 38, 39}) {
            // Two digits with a leading zero, so 0 gives "w00.wav" and 39 gives "w39.wav".
            char nom[16];
            std::snprintf(nom, sizeof nom, "w%02d.wav", s);
            n.insert(nom);
        }
        return n;
    }();
    return names;
}

const char* Message_Depart = "Tu passes sur la case départ et tu Reçois 200 Euro";
const char* Message_Mort = "Ce joueur est mort à l'adresse ci-dessus.   Clic sur le Dé";
// The two heights allowed for Frame_Dés, with the help open and closed; always() refuses any
// other.
constexpr int Aide = 6195, Sans_Aide = 3075;

std::string str(int n) {
    return std::to_string(n);
}

// "Prix : 60 Euro" gives 60; -1 when the text is not of that form.
int amountIn(const std::string& text, const std::string& head) {
    const std::string tail = " Euro";
    // Strictly longer than head and tail together, so at least one character is left for the
    // number and the two cannot overlap. "Prix : 60 Euro" has 14 characters, 7 of head and 5 of
    // tail, which leaves "60".
    if (text.size() <= head.size() + tail.size() || text.compare(0, head.size(), head) != 0 ||
        text.compare(text.size() - tail.size(), tail.size(), tail) != 0)
        return -1;
    // std::stoi throws on text that is no number and on one out of range; both become -1, so a
    // broken caption ends up as a reported failure and not as a crash of the test.
    try {
        return std::stoi(text.substr(head.size(), text.size() - head.size() - tail.size()));
    } catch (const std::exception&) {
        return -1;
    }
}

// "de5" gives 5. A picture of another form gives 0, which cannot pass for a real face.
int face(const Element& die) {
    if (die.Picture.size() == 3 && die.Picture.compare(0, 2, "de") == 0)
        return die.Picture[2] - '0';
    return 0;
}

}  // namespace

// Sums the counters one by one, so a counter added to Counts needs its own line here or its total
// is lost.
Counts& Counts::operator+=(const Counts& o) {
    events += o.events;
    nested += o.nested;
    clicks += o.clicks;
    turns += o.turns;
    jailTurns += o.jailTurns;
    bankruptcies += o.bankruptcies;
    purchases += o.purchases;
    rents += o.rents;
    communityChest += o.communityChest;
    chance += o.chance;
    deals += o.deals;
    quits += o.quits;
    ledger += o.ledger;
    return *this;
}

// The two hooks capture this, so the checker must stay at the same address for as long as the game
// can pay or draw. Sounds asked for before now are skipped by starting both counters at the
// current sizes. The closing call checks the starting position before any event is sent.
Checker::Checker(Driver& driver) : d_(driver), G(driver.game()), F(driver.model()) {
    G.Observateur_Cpt = [this](int amount, Entier player) { ledger(amount, player); };
    d_.onDraw = [this](double r) { draw(r); };
    soundsChecked_ = d_.sounds().queued.size();
    immediateChecked_ = d_.sounds().immediate.size();
    betweenEvents();
}

// A card is drawn once its label is shown empty and grown: the draw's number is its index.
void Checker::draw(double r) {
    // A draw in [0, 1) is cut to an index from 0 to 14: 0.62 gives 9.3, so card 9. Other draws,
    // such as those of the dice, arrive here too; the tests on the labels below let them pass
    // without effect.
    const int k = static_cast<int>(r * 15);
    if (F.Label_Caisse_C.Visible && F.Label_Caisse_C.Caption.empty()) chestCard_ = k;
    if (F.Label_Chance.Visible && F.Label_Chance.Caption.empty()) chanceCard_ = k;
}

// The card drawn from a deck, or null (and a failure) when its label shows anything else.
const Card* Checker::shown(const Element& label, int k, const Card* deck, const char* name) {
    // Keeps the read of deck[k] inside its 15 cards, and catches a label that came up without any
    // draw having been seen.
    if (k < 0 || k > 14) {
        fail(std::string("the ") + name + " label shows \"" + label.Caption + "\", no card drawn");
        return nullptr;
    }
    // The height counts as much as the text: a label with the right words that has not finished
    // growing is a failure too.
    if (label.Caption != deck[k].texte || label.Height != 1395) {
        fail(std::string("the ") + name + " label shows \"" + label.Caption + "\" for card " +
             str(k) + ", \"" + deck[k].texte + "\"");
        return nullptr;
    }
    return &deck[k];
}

// Failures are gathered and the run goes on, so one event can report several. The event being
// handled is added to the text while one is open.
void Checker::fail(const std::string& what) {
    violations_.push_back(what + where());
}

std::string Checker::where() const {
    // The last frame is the innermost event, the one running when events nest. Between events
    // there is none, and the failure stands without a place.
    if (frames_.empty()) return "";
    return " [in " + frames_.back().event.text() + "]";
}

// Everything the rules keep, as text: two equal texts are two equal games.
std::string Checker::state() const {
    // before() takes this text for a click that should do nothing, and afterClick compares it with
    // a new one. A field left out here could change under such a click without being noticed.
    std::ostringstream o;
    o << G.Lancer << ' ' << G.Nb_Doubles << ' ' << G.Joueur_Courant << ' ' << G.Nb_Joueurs << ' '
      << G.Proprio_Loyer << ' ' << G.Place_Tapis << ' ' << G.Somme_Tapis << ' ' << G.Loyer_Double
      << '|';
    for (int p = 0; p <= 4; ++p)
        o << G.Pos_Joueur[p] << ',' << G.Cpt_Joueur[p] << ',' << G.Tours_Prison[p] << ','
          << G.Nb_Terrains[p] << ' ';
    for (int s = 0; s <= 40; ++s) o << G.Proprio_Case[s] << ',' << G.Loyer_Case[s] << ' ';
    for (const Disposition& r : Disposition_Form1()) {
        const Element* e = const_cast<Form1&>(F).Trouver(r.Nom, r.Index);
        // A row of the layout with no element in the model adds nothing to the text.
        if (!e) continue;
        o << '|' << e->Caption << ',' << e->Visible << e->Enabled << ',' << e->ForeColor << ','
          << e->BackColor << ',' << e->FillColor << ',' << e->Height << ',' << e->BorderStyle << ','
          << e->Picture;
    }
    return o.str();
}

// --- the ledger of Maj_Cpt

void Checker::ledger(int amount, Entier player) {
    // The entry before this one has taken effect by now and must be checked first, because its
    // amount and old balance are overwritten below.
    applyPending();
    ++counts_.ledger;
    // Returns at once: the number is used as an index into the accounts further down.
    if (player < 1 || player > G.Nb_Joueurs) {
        fail("Maj_Cpt for player " + str(player) + " of " + str(G.Nb_Joueurs));
        return;
    }
    if (frames_.empty()) {
        fail("Maj_Cpt(" + str(amount) + ", " + str(player) + ") outside any event");
    } else {
        Frame& f = frames_.back();
        f.entries.push_back({amount, player});
        // A payment during a die's turn must have a cause on the board. One from any other
        // receiver is allowed only for a banknote, and afterNote compares those with the entries
        // expected.
        if (f.event.kind == Event::Kind::Click && f.receiver.rfind("IMAG_2_Dés", 0) == 0)
            checkTurnEntry(f, amount, player);
        else if (!f.pays)
            fail("Maj_Cpt(" + str(amount) + ", " + str(player) + ") from " + f.receiver);
    }
    // The hook runs before the account changes, so the result cannot be checked yet. The old
    // balance is kept and applyPending does the sum at the next look, whichever method takes it.
    pending_ = true;
    pendingEntry_ = {amount, player};
    pendingBefore_ = G.Cpt_Joueur[player];
}

// A Maj_Cpt has run since the last look: its player's cash is the sum, kept in 16 bits, or
// -999 below zero, with the bankruptcy box shown.
void Checker::applyPending() {
    if (!pending_) return;
    pending_ = false;
    const int p = pendingEntry_.player;
    // Added in a wider type so that the sum itself cannot wrap before it is clamped. 32700 + 200
    // is expected to stay at 32767, and 50 - 100 to become -999.
    const long sum = static_cast<long>(pendingBefore_) + pendingEntry_.amount;
    const long clamped = std::clamp<long>(sum, std::numeric_limits<Entier>::min(),
                                          std::numeric_limits<Entier>::max());
    const int expected = clamped < 0 ? -999 : static_cast<int>(clamped);
    if (G.Cpt_Joueur[p] != expected)
        fail("cash of player " + str(p) + " is " + str(G.Cpt_Joueur[p]) + " after " +
             str(pendingBefore_) + " + " + str(pendingEntry_.amount));
    if (expected == -999) {
        ++counts_.bankruptcies;
        const std::string text = "Le joueur " + str(p) + " ne peut plus payer !";
        // Only the newest box counts, since it has to belong to this payment and not to an earlier
        // bankruptcy.
        if (messages_.empty() || messages_.back() != text)
            fail("no box \"" + text + "\" for a bankruptcy");
    }
    // Takes the game's figure even after a mismatch, so one wrong payment is reported once and
    // does not spoil the checks that follow.
    cash_[p] = G.Cpt_Joueur[p];
}

// During a turn, each payment has a cause that the board shows at that moment: the walk's
// bonus, the square's premium or tax, or the card just revealed.
void Checker::checkTurnEntry(Frame& f, int amount, int player) {
    const int jc = G.Joueur_Courant;
    const std::string what = "Maj_Cpt(" + str(amount) + ", " + str(player) + ")";
    // Returning the call of a void function ends the check here, so one bad payment gives one
    // failure.
    if (player != jc) return fail(what + " in the turn of player " + str(jc));
    // cash_ is up to date here, because ledger() applies the previous payment before it calls this
    // method.
    if (cash_[jc] < 0) return fail(what + " for a bankrupt player");
    const std::string& msg = F.Lab_Messages.Caption;
    const int pos = G.Pos_Joueur[jc];
    // Checks a payment against the card on show. The flag is passed by reference from the frame,
    // so each deck can pay once in a turn, and a second payment is refused even if its amount is
    // right.
    auto card = [&](const Element& label, int k, const Card* deck, const char* name,
                    bool& paid) {
        if (!label.Visible) return fail(what + " with no card shown");
        const Card* c = shown(label, k, deck, name);
        if (!c) return;
        if (paid) return fail(what + ": a second payment for one card");
        paid = true;
        int due = c->montant;
        // After a yes the player takes a Chance card instead and owes nothing here; after a no the
        // 100 Euro are due. The answer was stored by question(), which has to run before the
        // payment.
        if (due == Choix) due = lastChestAnswer_ ? 0 : -100;
        // Each of the others gives 100, so with 3 players the sum is 200.
        if (due == Anniversaire) due = 100 * (G.Nb_Joueurs - 1);
        // A player with 4 squares owes 400. The count is the game's own, which betweenEvents
        // compares with the squares really owned.
        if (due == Nettoyage) due = -100 * G.Nb_Terrains[jc];
        // The second test refuses a payment of 0 for a card that has none, which the comparison
        // alone would let through.
        if (amount != due || c->montant == 0)
            fail(what + " for the card \"" + label.Caption + "\", which pays " + str(due));
    };
    // The message line tells which deck is being played. It is tested before the amounts because a
    // card can also pay 200, which would otherwise look like a start bonus.
    if (msg == "CAISSE DE COMMUNAUTE") {
        card(F.Label_Caisse_C, chestCard_, Caisse, "Community Chest", f.chestPaid);
    } else if (msg == "C H A N C E") {
        card(F.Label_Chance, chanceCard_, Chance, "Chance", f.chancePaid);
    } else if (amount == 200 && msg == Message_Depart && !f.bonus) {
        // the walk ended on pos after Lancer steps: it passed the start iff pos < Lancer
        if (G.Lancer <= 0 || pos >= G.Lancer)
            fail(what + ": a start bonus for a walk of " + str(G.Lancer) + " to square " +
                 str(pos));
        f.bonus = true;
    } else if (amount == 200 && pos == 0 && f.bonus && !f.premium) {
        f.premium = true;
    } else if (((pos == 4 && amount == -200) || (pos == 38 && amount == -100)) && !f.tax) {
        f.tax = true;
    } else {
        fail(what + " with no cause on square " + str(pos) + ", message \"" + msg + "\"");
    }
}

// --- around an event

void Checker::before(const Event& e) {
    // Settles the last payment of the event around this one, so that the balances copied below are
    // the current ones.
    applyPending();
    Frame f;
    f.event = e;
    MonkeySounds& s = d_.sounds();
    // The lists of sounds only have to be read from these positions on to find what this event
    // added.
    f.queuedBefore = s.queued.size();
    f.immediateBefore = s.immediate.size();
    f.startedBefore = s.player.started.size();
    f.exitsBefore = d_.exits();
    // Copied because afterTurn has to know whether the player was already bankrupt before the
    // turn, which cash_ no longer tells afterwards.
    std::copy(cash_, cash_ + 5, f.cashBefore);
    for (const std::string& n : s.queue.Noms()) f.queueBefore.push_back(n);

    if (e.kind == Event::Kind::Click) {
        QWidget* target = d_.widget(e.name, e.index);
        QWidget& win = d_.window();
        // The click goes to whatever lies on top at that point, which may not be the widget the
        // event names. With nothing there, or no such widget, the receiver is "window" and the
        // click must have no effect.
        QWidget* under = target ? win.childAt(target->mapTo(&win, e.point)) : nullptr;
        f.receiver = under ? under->objectName().toStdString() : "window";
        // Dice, banknotes and the quit door answer to the left and right buttons, the other
        // controls to the left one only. The middle button is in neither, so it never makes a
        // click effective.
        const bool left = e.button == 'L', image = e.button == 'L' || e.button == 'R';
        const std::string& r = f.receiver;
        const bool enabled = under && under->isEnabled();
        if (r.rfind("IMAG_2_Dés", 0) == 0 || r.rfind("Imag_Distrib_B", 0) == 0 ||
            r == "Bouton_Quitter")
            f.effective = enabled && image;
        else if (r == "Command1" || r == "Ajouter_1_joueur" || r == "Cde_Aléatoires")
            f.effective = enabled && left;
        else if (r == "Frame_Dés") {
            const QPoint p = under->mapFrom(&win, target->mapTo(&win, e.point));
            // Bare means inside the panel and outside each direct child. childAt passes over
            // hidden widgets, so the geometry is tested as well: a click where a hidden die lies
            // is not expected to act.
            bool bare = under->rect().contains(p);
            for (QWidget* c : under->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                bare = bare && !c->geometry().contains(p);
            f.effective = enabled && left && bare;
        }
        // Taken only for a click that must do nothing; a working click is judged by its own rules
        // instead.
        if (!f.effective) f.stateBefore = state();
        if (f.effective && r.rfind("Imag_Distrib_B", 0) == 0) {
            // The receiver's name must carry its index in brackets: "Imag_Distrib_B(3)" gives 3.
            const int index = std::stoi(r.substr(r.find('(') + 1));
            // Tells ledger() that payments from this event are allowed. The rest of this block
            // foresees what the game will do with the note, while its labels still show the
            // payment before the click.
            f.pays = true;
            f.kind = F.Label_Acheter_Ou_Loyer.Caption;
            f.payer = G.Joueur_Courant;
            f.square = G.Pos_Joueur[f.payer];
            // A right click empties the mat first and then lays its note, so the sum restarts from
            // that note alone.
            if (e.button == 'R') {
                slot_ = 8;
                sum_ = 0;
                for (std::string& n : slots_) n.clear();
            }
            laid_ = true;
            slots_[slot_] = F.Imag_Distrib_B[index].Picture;
            sum_ += Valeur_Billet[index];
            if (f.kind == "J'achète ?") {
                f.due = amountIn(F.Label8.Caption, "Prix : ");
                // The sum must match exactly. With 60 due, 50 on the mat leaves the payment open,
                // 60 settles it, and going past 60 does not.
                f.settles = sum_ == f.due;
                if (f.settles) f.expected = {{-f.due, f.payer}};
            } else if (f.kind == "Je paie") {
                f.due = amountIn(F.Label8.Caption, "Loyer : ");
                // The label ends with the player's number, so " Euro" is added to give it the form
                // that amountIn reads: "au joueur 3" gives 3.
                f.owner = amountIn(F.Label9.Caption + " Euro", "au joueur ");
                f.settles = sum_ == f.due;
                // A rent makes two entries and their order counts: the payer loses the sum, then
                // the owner receives it.
                if (f.settles) f.expected = {{-f.due, f.payer}, {f.due, f.owner}};
            }
            if (f.settles) {  // the settlement empties the mat
                slot_ = 8;
                sum_ = 0;
                for (std::string& n : slots_) n.clear();
            }
            // Slots fill from 8 down to 1. After a settlement the step down still happens, on the
            // slot just reset to 8, so the next note goes to slot 7.
            if (slot_ > 1) {
                --slot_;
            } else {  // the last slot is filled: the mat takes everything away
                slot_ = 8;
                sum_ = 0;
                for (std::string& n : slots_) n.clear();
            }
        }
    }
    // Frames form a stack because an event can arrive while another is still being handled;
    // after() takes back the last one.
    frames_.push_back(std::move(f));
}

void Checker::after(const Event& e, bool delivered, bool inBox) {
    // Done while the event's frame is still there, so a wrong balance is reported under the event
    // that caused it.
    applyPending();
    Frame f = std::move(frames_.back());
    // Once this frame is gone, a frame still on the stack means that the event was nested. The
    // checks below depend on that to tell an inner click from an outer one.
    frames_.pop_back();
    ++counts_.events;
    if (!frames_.empty()) ++counts_.nested;
    if (!delivered) fail("could not deliver " + e.text());
    if (e.kind == Event::Kind::Click) {
        ++counts_.clicks;
        afterClick(f);
    } else {
        afterSound(f);
    }
    // A box stops a procedure half-way: only the sounds can be looked at in there.
    if (inBox) {
        checkSounds();
        return;
    }
    // Runs after nested events too, so these rules must hold in the middle of a turn. Those that
    // hold only at rest are in betweenEvents.
    always();
}

void Checker::afterClick(Frame& f) {
    const std::string& r = f.receiver;
    MonkeySounds& s = d_.sounds();
    // Only the sounds played at once since before(), nested events included.
    const std::vector<std::string> played(s.immediate.begin() + f.immediateBefore,
                                          s.immediate.end());
    // A click without effect is held to three things: no payment, no sound and the same state text
    // as before.
    if (!f.effective) {
        if (!f.entries.empty()) fail("cash moved by a click on " + r);
        if (!played.empty() || s.queued.size() != f.queuedBefore)
            fail("a sound from a click on " + r);
        if (state() != f.stateBefore) fail("the game changed by a click on " + r);
        return;
    }
    if (f.event.button == 'M') fail("the middle button did something on " + r);
    if (r.rfind("IMAG_2_Dés", 0) == 0) {
        // A die's click always opens a turn, so it may not come while another event is open.
        if (frames_.size() > 0) fail("a die took a click in the middle of a turn");
        if (played.empty() || played.front() != "secouer.wav")
            fail("a die pressed without \"secouer.wav\" first");
        afterTurn(f);
    } else if (r.rfind("Imag_Distrib_B", 0) == 0) {
        afterNote(f);
    } else if (r == "Command1") {
        if (F.Frame_Dés.Height != Aide)
            fail("\"Aide\" left the panel at " + str(F.Frame_Dés.Height));
        // The outer turn is told which way the panel was left, because afterTurn would otherwise
        // expect it closed. The last nested click wins.
        if (!frames_.empty()) frames_.back().nestedHelp = 1;
    } else if (r == "Frame_Dés") {
        if (F.Frame_Dés.Height != Sans_Aide)
            fail("the bare panel left it at " + str(F.Frame_Dés.Height));
        if (!frames_.empty()) frames_.back().nestedHelp = 2;
    } else if (r == "Ajouter_1_joueur") {
        const int n = G.Nb_Joueurs;
        // The turn is left at the last player so that the next one is player 1: with 3 players, 3
        // % 3 + 1 gives 1.
        if (G.Joueur_Courant != n)
            fail("after a new player count the turn is at " + str(G.Joueur_Courant));
        static constexpr int positions[] = {915, 1170, 1515}, comptes[] = {1100, 1520, 1950};
        // The tables have entries for 2, 3 and 4 players only; always() reports any other count.
        if (n < 2 || n > 4) return;
        if (F.Frame_Position_Joueurs.Caption != str(n) + " joueurs" ||
            F.Frame_Position_Joueurs.Height != positions[n - 2] ||
            F.Frame3.Height != comptes[n - 2])
            fail("the frames do not show " + str(n) + " players");
    } else if (r == "Cde_Aléatoires") {
        afterDeal(f);
    } else if (r == "Bouton_Quitter") {
        if (played.empty() || played.front() != "fin.wav")
            fail("quitting without \"fin.wav\" first");
        if (f.questions.size() != 1 || f.questions.front() != "   Veux tu quitter le jeu ?")
            fail("the quit door asked " + str(static_cast<int>(f.questions.size())) + " questions");
        const int exits = d_.exits() - f.exitsBefore;
        // Without an answer the game must go on, so it counts as a no.
        const bool yes = !f.answers.empty() && f.answers.front();
        if (exits != (yes ? 1 : 0))
            fail("the game ended " + str(exits) + " times after the answer");
        if (yes) ++counts_.quits;
    }
}

void Checker::afterTurn(Frame& f) {
    ++counts_.turns;
    played_ = true;
    const int jc = G.Joueur_Courant;
    const std::string& msg = F.Lab_Messages.Caption;
    if (F.Cde_Aléatoires.Visible || F.Ajouter_1_joueur.Enabled)
        fail("the set-up buttons still work after a turn");
    // A turn is expected to end with the panel closed, unless a click on "Aide" during the turn
    // opened it again.
    const int height = f.nestedHelp == 1 ? Aide : Sans_Aide;
    if (F.Frame_Dés.Height != height) fail("the help panel is at " + str(F.Frame_Dés.Height));
    if (msg == Message_Mort) {  // a bankrupt player's turn is skipped
        // Judged by the balance from before the turn: a player ruined during this turn did play
        // it, and is skipped only from the next one.
        if (f.cashBefore[jc] != -999) fail("a live player's turn was skipped");
        if (G.Nb_Doubles != 0) fail("a skipped turn keeps a double");
        return;
    }
    if (f.cashBefore[jc] == -999) fail("a bankrupt player played");
    const bool jail = msg.rfind("Joueur " + str(jc) + " en prison pour encore ", 0) == 0;
    if (jail) {
        ++counts_.jailTurns;
    } else {
        const int f0 = face(F.IMAG_2_Dés[0]), f7 = face(F.IMAG_2_Dés[7]);
        // Faces 3 and 5 need a throw of 8. A throw of 0 is let through here and accepted just
        // below only when the two faces are equal.
        if (G.Lancer != 0 && G.Lancer != f0 + f7)
            fail("the throw is " + str(G.Lancer) + " with faces " + str(f0) + " and " + str(f7));
        if (G.Lancer == 0 && f0 != f7) fail("a throw of 0 without a double");
    }
    if (F.Label_Caisse_C.Visible) ++counts_.communityChest;
    if (F.Label_Chance.Visible) ++counts_.chance;
    // A player ruined during the turn is left out, since the token need not be where the card sent
    // it.
    if (cash_[jc] >= 0) {
        // a card that moves the token leaves it on its square
        int target = Reste;
        // Chance is looked at first because a Community Chest card can lead to one. With both
        // labels up, the Chance card is the one that decides the token's last place.
        if (F.Label_Chance.Visible) {
            if (const Card* c = shown(F.Label_Chance, chanceCard_, Chance, "Chance"))
                target = c->cible;
        } else if (F.Label_Caisse_C.Visible) {
            if (const Card* c = shown(F.Label_Caisse_C, chestCard_, Caisse, "Community Chest"))
                target = c->cible;
        }
        if (target >= 0 && G.Pos_Joueur[jc] != target)
            fail("a card to square " + str(target) + " left the token on " + str(G.Pos_Joueur[jc]));
        // Label1 counts from 0 and players from 1.
        if (F.Label1[jc - 1].Caption != G.Nom_Case[G.Pos_Joueur[jc]])
            fail("the position label of player " + str(jc) + " reads \"" +
                 F.Label1[jc - 1].Caption + "\"");
    }
}

void Checker::afterNote(Frame& f) {
    // The sizes are compared first, because std::equal reads as many expected entries as there are
    // real ones.
    if (f.entries.size() != f.expected.size() ||
        !std::equal(f.entries.begin(), f.entries.end(), f.expected.begin(),
                    [](const Entry& a, const Entry& b) {
                        return a.amount == b.amount && a.player == b.player;
                    }))
        fail("the banknotes moved " + str(static_cast<int>(f.entries.size())) + " amounts for a " +
             f.kind + " of " + str(f.due) +
             (f.settles ? " that the mat settles" : " that the mat does not settle"));
    if (!f.settles) {
        // The panel must still be up and ask for the same kind of payment as before the click.
        if (!F.Frame_Je_Paie.Visible || F.Label_Acheter_Ou_Loyer.Caption != f.kind)
            fail("a banknote closed a payment that the mat did not settle");
        return;
    }
    if (F.Frame_Je_Paie.Visible || !F.Label_Acheter_Ou_Loyer.Caption.empty() ||
        !F.Label9.Caption.empty())
        fail("the payment panel is still up after the settlement");
    if (!F.IMAG_2_Dés[0].Visible) fail("the dice are not back after the settlement");
    const std::string& name = G.Nom_Case[f.square];
    if (f.kind == "J'achète ?") {
        // A buyer can be ruined by the price itself. The square must then stay without an owner,
        // and the purchase is not counted.
        if (cash_[f.payer] >= 0) {
            ++counts_.purchases;
            if (G.Proprio_Case[f.square] != f.payer)
                fail("a paid square " + str(f.square) + " is not the buyer's");
            if (F.Lab_Messages.Caption != name + " Acheté par le joueur N°" + str(f.payer))
                fail("the purchase reads \"" + F.Lab_Messages.Caption + "\"");
        } else if (G.Proprio_Case[f.square] != 0) {
            fail("a bankrupt buyer got square " + str(f.square));
        }
    } else {
        ++counts_.rents;
        const auto& q = d_.sounds().queued;
        const std::string merci = "merci" + str(f.payer) + ".wav";
        // Searches only what was queued since before(), so the thanks for an earlier rent cannot
        // stand in for this one.
        if (std::find(q.begin() + f.queuedBefore, q.end(), merci) == q.end())
            fail("no \"" + merci + "\" after a rent");
        if (F.Lab_Messages.Caption != "Loyer " + name + " payé par joueur " + str(f.payer))
            fail("the rent reads \"" + F.Lab_Messages.Caption + "\"");
    }
}

void Checker::afterDeal(Frame& f) {
    ++counts_.deals;
    // Remembered for betweenEvents, which expects the player count to stay locked after a deal
    // even before the first turn.
    dealt_ = true;
    if (!f.entries.empty()) fail("the quick deal moved money");
    const int n = G.Nb_Joueurs;
    int held[5] = {};
    for (int s = 0; s <= 39; ++s) {
        const int p = G.Proprio_Case[s];
        if (Plateau[s].prix > 0 && (p < 1 || p > n))
            fail("the deal left square " + str(s) + " unowned");
        // Limited to the four places of the array; an owner out of range on a priced square has
        // already been reported.
        if (p >= 1 && p <= 4) ++held[p];
    }
    const int most = *std::max_element(held + 1, held + n + 1);
    const int least = *std::min_element(held + 1, held + n + 1);
    // The table has 28 priced squares. Two players get 14 each and four get 7, while three get 10,
    // 9 and 9, hence the difference of 1 allowed for them alone.
    if (most - least > (n == 3 ? 1 : 0))
        fail("an unbalanced deal: " + str(least) + " to " + str(most) + " squares");
    if (F.Ajouter_1_joueur.Enabled) fail("the player count still works after a deal");
}

void Checker::afterSound(Frame& f) {
    MonkeySounds& s = d_.sounds();
    if (f.event.kind == Event::Kind::Tick) {
        // The head of the queue as it was before the tick, which is the name that should now be
        // playing.
        const std::string next = f.queueBefore.front();
        // With nothing waiting, the timer must keep running and no sound may start.
        if (next.empty()) {
            if (!s.timer.enabled || s.player.started.size() != f.startedBefore)
                fail("a tick on an empty queue did something");
            return;
        }
        if (s.timer.enabled) fail("Timer1 still enabled while a queued sound plays");
        if (s.player.started.size() != f.startedBefore + 1 || s.player.started.back() != next)
            fail("the tick did not play \"" + next + "\"");
        // Each name moves down one place, so slot 0 now holds what slot 1 held before the tick.
        for (int i = 0; i < 5; ++i)
            if (s.queue.Noms()[i] != f.queueBefore[i + 1]) fail("the tick did not shift the queue");
    } else if (f.event.kind == Event::Kind::Done) {
        if (!s.timer.enabled) fail("the end of a sound left Timer1 disabled");
    }
}

// --- invariants

void Checker::always() {
    applyPending();
    const int n = G.Nb_Joueurs, jc = G.Joueur_Courant;
    // Stops here, since the loops below use the count to tell players from empty places.
    if (n < 2 || n > 4) return fail("Nb_Joueurs is " + str(n));
    if (jc < 1 || jc > n) fail("Joueur_Courant is " + str(jc));
    if (G.Nb_Doubles < 0 || G.Nb_Doubles > 2) fail("Nb_Doubles is " + str(G.Nb_Doubles));
    for (int p = 0; p <= 4; ++p) {
        const int pos = G.Pos_Joueur[p], cash = G.Cpt_Joueur[p];
        if (pos < 0 || pos > 39) fail("player " + str(p) + " stands on square " + str(pos));
        if (cash < 0 && cash != -999) fail("player " + str(p) + " has " + str(cash) + " Euro");
        if (p >= 1 && cash != cash_[p])
            fail("player " + str(p) + " has " + str(cash) + " Euro, the ledger says " +
                 str(cash_[p]));
        if (G.Tours_Prison[p] < 0 || G.Tours_Prison[p] > 3)
            fail("player " + str(p) + " has " + str(G.Tours_Prison[p]) + " turns in jail");
        // Place 0 belongs to nobody, and neither do those above the player count. They must keep
        // the starting 1000 Euro on square 0, so a payment or move with a wrong index shows up
        // here.
        if ((p == 0 || p > n) && (cash != 1000 || pos != 0))
            fail("player " + str(p) + ", out of the game, has moved or paid");
    }
    for (int s = 0; s <= 40; ++s) {
        const int owner = G.Proprio_Case[s];
        if (owner == 0) continue;
        // Entry 40 lies past the board but must stay without an owner: the rent check reads the
        // square after 39 when it looks for a neighbour.
        if (s == 40 || Plateau[s].prix == 0) fail("square " + str(s) + " has an owner");
        if (owner < 1 || owner > n)
            fail("square " + str(s) + " is owned by " + str(owner));
        else if (G.Cpt_Joueur[owner] < 0)
            fail("bankrupt player " + str(owner) + " owns " + str(s));
    }
    if (F.Label10[0].Visible) fail("the start square shows an owner");
    for (int s = 1; s <= 39; ++s) {
        const int owner = G.Proprio_Case[s];
        if (F.Label10[s].Visible != (owner != 0))
            fail("the owner marker of square " + str(s) + " is " + (owner ? "hidden" : "shown") +
                 " for owner " + str(owner));
        else if (owner && F.Label10[s].Caption != str(owner))
            fail("the owner marker of square " + str(s) + " reads " + F.Label10[s].Caption);
    }
    for (int s = 0; s <= 39; ++s) {
        const int base = Plateau[s].loyer, rent = G.Loyer_Case[s];
        const bool utility = s == 12 || s == 27;
        // On squares 12 and 27 the rent is 30 until a throw sets it to thirty times the dice, so
        // between 60 for a 2 and 360 for a 12. A 7 gives 210. On the other squares it never leaves
        // the table's value.
        if (utility ? (rent != 30 && (rent % 30 != 0 || rent < 60 || rent > 360)) : rent != base)
            fail("the rent of square " + str(s) + " is " + str(rent));
        if (G.Prix_Case[s] != Plateau[s].prix) fail("the price of square " + str(s) + " changed");
    }
    if (F.IMAG_2_Dés[0].Visible != F.IMAG_2_Dés[7].Visible ||
        F.IMAG_2_Dés[0].Enabled != F.IMAG_2_Dés[7].Enabled)
        fail("the two dice differ");
    if (F.Frame_Dés.Height != Aide && F.Frame_Dés.Height != Sans_Aide)
        fail("the dice panel is " + str(F.Frame_Dés.Height) + " twips high");
    checkMat();
    checkSounds();
}

// The notes shown on the mat are the ones laid since it was last emptied, from slot 8 (or 7
// after a settlement) down, and their total is Somme_Tapis.
void Checker::checkMat() {
    // Adds up the notes that can be seen, by finding the banknote with the same picture, so that
    // it depends neither on the game's sum nor on the one foreseen in before().
    int shown = 0;
    for (int k = 1; k <= 8; ++k) {
        const Element& e = F.Image_Tapis[k];
        // A slot is visible exactly when a note was laid there, and with that note's picture.
        if (e.Visible != !slots_[k].empty() || (e.Visible && e.Picture != slots_[k]))
            fail("slot " + str(k) + " of the mat shows " + (e.Visible ? e.Picture : "nothing") +
                 " for " + (slots_[k].empty() ? "nothing" : slots_[k]));
        if (!e.Visible) continue;
        for (int i = 0; i <= 8; ++i)
            if (F.Imag_Distrib_B[i].Picture == e.Picture) shown += Valeur_Billet[i];
    }
    // Compares three figures reached separately: the game's total, the one foreseen from the
    // clicks and the one read from the pictures.
    if (G.Somme_Tapis != sum_ || G.Somme_Tapis != shown)
        fail("Somme_Tapis is " + str(G.Somme_Tapis) + " for notes of " + str(shown));
    if (G.Place_Tapis != slot_)
        fail("Place_Tapis is " + str(G.Place_Tapis) + ", not " + str(slot_));
    // The layout's caption stays until the first note is laid.
    const std::string caption = shown   ? "Tapis " + str(shown) + " Euro"
                                : laid_ ? "Tapis 0"
                                        : "Tapis";
    if (F.Frame_Tapis.Caption != caption) fail("the mat reads \"" + F.Frame_Tapis.Caption + "\"");
}

// The queue keeps its waiting names in slots 0 to k-1; the timer is off only while a queued
// sound plays; every name is one of the game's sounds.
void Checker::checkSounds() {
    MonkeySounds& s = d_.sounds();
    const auto& noms = s.queue.Noms();
    // Once an empty slot has been met, a name further on is a hole: a name in slot 0, none in slot
    // 1 and one in slot 2 fails at slot 2.
    bool gap = false;
    for (int i = 0; i <= 5; ++i) {
        if (noms[i].empty())
            gap = true;
        else if (gap)
            fail("the sound queue has a hole before slot " + str(i));
    }
    if (!s.timer.enabled && !s.player.playing)
        fail("the sound queue waits for an end that will not come");
    // Goes on from where the last look stopped, so each name is tested once however long the run
    // lasts.
    for (; soundsChecked_ < s.queued.size(); ++soundsChecked_)
        if (!soundNames().count(s.queued[soundsChecked_]))
            fail("queued an unknown sound \"" + s.queued[soundsChecked_] + "\"");
    for (; immediateChecked_ < s.immediate.size(); ++immediateChecked_)
        if (!soundNames().count(s.immediate[immediateChecked_]))
            fail("played an unknown sound \"" + s.immediate[immediateChecked_] + "\"");
}

// Holds the rules that are true only at rest, when no turn is under way. The checks of a single
// event cannot stand in for these, since dice, labels and markers may pass through other states
// during a turn.
void Checker::betweenEvents() {
    always();
    const int n = G.Nb_Joueurs;
    // The return inside always() leaves only that method, so the count is tested again before it
    // serves as a divisor and a limit here.
    if (n < 2 || n > 4) return;
    // The dice
    const bool rent = F.Frame_Je_Paie.Visible && F.Label_Acheter_Ou_Loyer.Caption == "Je paie";
    if (!F.IMAG_2_Dés[0].Enabled) fail("the dice are disabled between turns");
    // The dice must be hidden exactly while a rent is due. An offer to buy leaves them in view,
    // since the player may throw again without buying.
    if (F.IMAG_2_Dés[0].Visible == rent)
        fail(std::string("the dice are ") +
             (rent ? "shown while a rent is due" : "hidden with no rent due"));
    // Who plays next
    const int next = G.Nb_Doubles == 0 ? G.Joueur_Courant % n + 1 : G.Joueur_Courant;
    if (F.Frame_Dés.Caption != "Joueur " + str(next))
        fail("the dice panel reads \"" + F.Frame_Dés.Caption + "\" for player " + str(next));
    for (int i = 0; i <= 3; ++i)
        if (F.Label1[i].BorderStyle != (i == next - 1 ? 1 : 0))
            fail("the highlight of position label " + str(i) + " is wrong for player " + str(next));
    // The players' labels
    for (int p = 1; p <= 4; ++p) {
        if (p > n) {
            if (F.Label4[p].Visible || F.Label1[p - 1].Visible)
                fail("the labels of player " + str(p) + " are shown with " + str(n) + " players");
            continue;
        }
        if (!F.Label1[p - 1].Visible) fail("the position label of player " + str(p) + " is hidden");
        int owned = 0;
        // Counted from the squares themselves, to be compared with both the game's own count and
        // the label.
        for (int s = 1; s <= 39; ++s) owned += G.Proprio_Case[s] == p;
        // A ruined player is shown differently, with the account hidden, the position in red and
        // the token on square 20, so the checks of the account are skipped.
        if (G.Cpt_Joueur[p] == -999) {
            if (F.Label4[p].Visible) fail("the account of bankrupt player " + str(p) + " is shown");
            if (F.Label1[p - 1].ForeColor != Rouge)
                fail("bankrupt player " + str(p) + " is not in red");
            if (G.Pos_Joueur[p] != 20) fail("bankrupt player " + str(p) + " is not parked");
            continue;
        }
        if (!F.Label4[p].Visible) fail("the account of player " + str(p) + " is hidden");
        if (G.Nb_Terrains[p] != owned)
            fail("player " + str(p) + " owns " + str(owned) + " squares, counted " +
                 str(G.Nb_Terrains[p]));
        // A player with 850 Euro and 3 squares must read "850 Euro P3".
        if (F.Label4[p].Caption != str(G.Cpt_Joueur[p]) + " Euro P" + str(owned))
            fail("the account of player " + str(p) + " reads \"" + F.Label4[p].Caption + "\"");
    }
    // The token markers: after the first turn, exactly on the squares where tokens stand,
    // in the colour of the lowest-numbered player there.
    for (int s = 0; s <= 39; ++s) {
        int first = 0;
        // Counts down so that the lowest number is written last: with players 2 and 4 on one
        // square, first ends as 2.
        for (int p = n; p >= 1; --p)
            if (G.Pos_Joueur[p] == s) first = p;
        const bool shown = played_ && first != 0;
        if (F.Shape1[s].Visible != shown)
            fail("the token marker of square " + str(s) + " is " + (shown ? "hidden" : "shown"));
        else if (shown && F.Shape1[s].FillColor != G.Couleur_Joueur[first])
            fail("the token marker of square " + str(s) + " is not player " + str(first) +
                 "'s colour");
    }
    // The pending payment is for the square where the current player stands.
    if (F.Frame_Je_Paie.Visible) {
        const int s = G.Pos_Joueur[G.Joueur_Courant];
        const std::string& kind = F.Label_Acheter_Ou_Loyer.Caption;
        if (F.Label7.Caption != G.Nom_Case[s]) fail("the panel names \"" + F.Label7.Caption + "\"");
        if (kind == "J'achète ?") {
            if (G.Proprio_Case[s] != 0 ||
                F.Label8.Caption != "Prix : " + str(Plateau[s].prix) + " Euro")
                fail("the offer of square " + str(s) + " reads \"" + F.Label8.Caption + "\"");
        } else if (kind == "Je paie") {
            const int owner = G.Proprio_Case[s];
            // One neighbour of the same owner is enough, and having both does not raise the rent
            // further. The test on owner keeps two unowned squares from counting as a pair.
            const bool twice =
                owner && (G.Proprio_Case[s - 1] == owner || G.Proprio_Case[s + 1] == owner);
            int base = Plateau[s].loyer;
            // Worked out from the faces on show and not from the game's rent. Faces 3 and 4 on
            // square 12 give 210, or 420 if square 11 or 13 has the same owner.
            if (s == 12 || s == 27) base = 30 * (face(F.IMAG_2_Dés[0]) + face(F.IMAG_2_Dés[7]));
            const int due = base * (twice ? 2 : 1);
            // No rent may be asked for an unowned square, for the player's own, or while the owner
            // is in jail.
            if (owner == 0 || owner == G.Joueur_Courant || G.Tours_Prison[owner] > 0)
                fail("a rent on square " + str(s) + " is due to player " + str(owner));
            if (F.Label8.Caption != "Loyer : " + str(due) + " Euro" ||
                F.Label9.Caption != "au joueur " + str(owner))
                fail("the rent of square " + str(s) + " reads \"" + F.Label8.Caption + "\", \"" +
                     F.Label9.Caption + "\", not " + str(due));
        } else {
            fail("the payment panel is up for \"" + kind + "\"");
        }
    }
    // The card labels show the card last drawn from their deck, at full height.
    if (F.Label_Caisse_C.Visible) shown(F.Label_Caisse_C, chestCard_, Caisse, "Community Chest");
    if (F.Label_Chance.Visible) shown(F.Label_Chance, chanceCard_, Chance, "Chance");
    // What the players see is what the rules say.
    for (const Disposition& row : Disposition_Form1()) {
        // Rows without an element in the model, or whose widget is not an ElementView, have
        // nothing to compare.
        const Element* e = F.Trouver(row.Nom, row.Index);
        const auto* view = dynamic_cast<const board::ElementView*>(d_.widget(row.Nom, row.Index));
        if (e && view && !view->shows(*e))
            fail(std::string("the widget of ") + row.Nom + "(" + str(row.Index) +
                 ") shows an old state");
    }
    // The set-up buttons
    if (F.Cde_Aléatoires.Visible == played_) fail("the quick deal button is wrongly shown");
    // A turn or a deal locks the player count for good, whereas the quick deal button above goes
    // only with the first turn.
    if (F.Ajouter_1_joueur.Enabled != (!played_ && !dealt_))
        fail("the player count is wrongly enabled");
}

void Checker::pause(Pause p) {
    applyPending();
    // No second turn can start inside the first.
    if (p == Pause::Box) return;
    if (F.IMAG_2_Dés[0].Enabled || F.IMAG_2_Dés[7].Enabled)
        fail(std::string("the dice are enabled during the ") + pauseName(p));
    // A rent shown by this turn hides them until it is paid, in the wait after a double too.
    const bool rent = F.Frame_Je_Paie.Visible && F.Label_Acheter_Ou_Loyer.Caption == "Je paie";
    if (F.IMAG_2_Dés[0].Visible == rent)
        fail(std::string("the dice are ") + (rent ? "shown" : "hidden") + " during the " +
             pauseName(p));
}

void Checker::question(const std::string& title, const std::string& text, bool yes) {
    (void)title;
    // Without an open event there is no frame to hold the question.
    if (frames_.empty()) return fail("a question outside any event: " + text);
    frames_.back().questions.push_back(text);
    frames_.back().answers.push_back(yes);
    // Matched to the letter, leading spaces included. The answer decides what checkTurnEntry
    // expects the card with a choice to cost.
    if (text == "   Veux tu tirer une carte de Chance ?") lastChestAnswer_ = yes;
}

void Checker::message(const std::string& text) {
    // Kept in order, because applyPending looks at the last one to confirm a bankruptcy.
    messages_.push_back(text);
}

}  // namespace velistra::monkey
