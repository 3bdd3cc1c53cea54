// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The queue of announcements, over a recording player and a fake Timer1.
#include <QStringList>
#include <QtTest>

#include "sound/file_sons.h"

using namespace velistra;

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Keeps a device open from "Open" to "Close", as the real player does.
struct FakeMediaPlayer : Lecteur {
    QStringList journal;
    QStringList joues;  // file names, in the order played
    bool ouvert = false;
    QString nom;

    bool Appareil_Ouvert() override { return ouvert; }
    void Fermer() override {
        journal << "Close";
        ouvert = false;
    }
    void Nom_Fichier(const std::string& n) override {
        nom = Q(n);
        journal << "FileName " + nom;
    }
    void Ouvrir() override {
        journal << "Open";
        ouvert = true;
    }
    void Jouer() override {
        journal << "Play";
        joues << nom;
    }
};

struct FakeTimer1 : Minuterie {
    bool enabled = true;
    void Activer(bool actif) override { enabled = actif; }
};

struct QueueBench {
    FakeMediaPlayer lecteur;
    FakeTimer1 timer1;
    File_Sons file{lecteur, timer1};

    void Ajouter(const QStringList& noms) {
        for (const QString& n : noms) file.Ajouter_Son(n.toStdString());
    }
    void Tick() {  // a disabled timer does not tick
        if (timer1.enabled) file.Timer1_Timer();
    }
    QStringList Noms() const {
        QStringList n;
        for (const std::string& s : file.Noms()) n << Q(s);
        return n;
    }
};

const QStringList Sept = {"a.wav", "b.wav", "c.wav", "d.wav", "e.wav", "f.wav", "g.wav"};

}  // namespace

class TestSoundQueue : public QObject {
    Q_OBJECT

  private slots:
    // Each name sinks into the lowest free slot, in order; a name added to a full queue
    // replaces the sixth. Adding plays nothing and leaves Timer1 alone.
    void adding_fills_lowest_free_slot_data();
    void adding_fills_lowest_free_slot();
    // A tick with slot 0 empty plays nothing and Timer1 stays enabled.
    void empty_tick_does_nothing();
    // The tick takes the name it starts off the queue; the followers move up one slot.
    void tick_takes_started_name_off_queue_data();
    void tick_takes_started_name_off_queue();
    // Queued names play one per completion, in the order added, each at a tick.
    void queued_names_play_in_order_data();
    void queued_names_play_in_order();
    // The tick cuts a sound still playing before it opens the next name.
    void tick_closes_open_device_first_data();
    void tick_closes_open_device_first();
    // An immediate sound cuts whatever plays and touches neither the queue nor Timer1;
    // a cut announcement is not played again.
    void jouer_son_cuts_and_leaves_queue_alone_data();
    void jouer_son_cuts_and_leaves_queue_alone();
    // A completion enables Timer1, whatever the state, and plays nothing by itself.
    void completion_enables_timer1_data();
    void completion_enables_timer1();
    // Emptying the queue drops every waiting name.
    void vider_file_drops_every_name();
};

void TestSoundQueue::adding_fills_lowest_free_slot_data() {
    QTest::addColumn<QStringList>("ajouts");
    QTest::addColumn<QStringList>("noms");
    QTest::newRow("one name") << QStringList{"w12.wav"}
                              << QStringList{"w12.wav", "", "", "", "", ""};
    QTest::newRow("two names of one square")
        << QStringList{"fin.wav", "w04.wav"} << QStringList{"fin.wav", "w04.wav", "", "", "", ""};
    QTest::newRow("six names") << Sept.mid(0, 6) << Sept.mid(0, 6);
    QTest::newRow("seventh replaces sixth")
        << Sept << QStringList{"a.wav", "b.wav", "c.wav", "d.wav", "e.wav", "g.wav"};
    QTest::newRow("eighth replaces seventh")
        << (Sept + QStringList{"h.wav"})
        << QStringList{"a.wav", "b.wav", "c.wav", "d.wav", "e.wav", "h.wav"};
}

void TestSoundQueue::adding_fills_lowest_free_slot() {
    QFETCH(QStringList, ajouts);
    QFETCH(QStringList, noms);
    QueueBench b;
    b.Ajouter(ajouts);
    QCOMPARE(b.Noms(), noms);
    QCOMPARE(b.lecteur.journal, QStringList());
    QVERIFY(b.timer1.enabled);
}

void TestSoundQueue::empty_tick_does_nothing() {
    QueueBench b;
    b.Tick();
    QCOMPARE(b.lecteur.journal, QStringList());
    QVERIFY(b.timer1.enabled);
}

void TestSoundQueue::tick_takes_started_name_off_queue_data() {
    QTest::addColumn<QStringList>("ajouts");
    QTest::addColumn<QString>("joue");
    QTest::addColumn<QStringList>("noms");
    QTest::newRow("one name") << QStringList{"w12.wav"} << "w12.wav"
                              << QStringList{"", "", "", "", "", ""};
    QTest::newRow("two names") << QStringList{"fin.wav", "w04.wav"} << "fin.wav"
                               << QStringList{"w04.wav", "", "", "", "", ""};
    QTest::newRow("after a seventh")
        << Sept << "a.wav" << QStringList{"b.wav", "c.wav", "d.wav", "e.wav", "g.wav", ""};
}

void TestSoundQueue::tick_takes_started_name_off_queue() {
    QFETCH(QStringList, ajouts);
    QFETCH(QString, joue);
    QFETCH(QStringList, noms);
    QueueBench b;
    b.Ajouter(ajouts);
    b.Tick();
    QCOMPARE(b.lecteur.joues, QStringList{joue});
    QCOMPARE(b.Noms(), noms);
    QVERIFY(!b.timer1.enabled);
}

void TestSoundQueue::queued_names_play_in_order_data() {
    QTest::addColumn<QStringList>("ajouts");
    QTest::addColumn<QStringList>("joues");
    QTest::newRow("one name") << QStringList{"w12.wav"} << QStringList{"w12.wav"};
    QTest::newRow("fin then w04") << QStringList{"fin.wav", "w04.wav"}
                                  << QStringList{"fin.wav", "w04.wav"};
    QTest::newRow("lost sixth never plays")
        << Sept << QStringList{"a.wav", "b.wav", "c.wav", "d.wav", "e.wav", "g.wav"};
}

void TestSoundQueue::queued_names_play_in_order() {
    QFETCH(QStringList, ajouts);
    QFETCH(QStringList, joues);
    QueueBench b;
    b.Ajouter(ajouts);
    for (qsizetype n = 1; n <= joues.size(); ++n) {
        b.Tick();
        QCOMPARE(b.lecteur.joues.size(), n);
        QVERIFY(!b.timer1.enabled);
        b.Tick();  // still playing: nothing new starts
        QCOMPARE(b.lecteur.joues.size(), n);
        b.file.MMControl1_Done();
        QVERIFY(b.timer1.enabled);
    }
    b.Tick();
    QCOMPARE(b.lecteur.joues, joues);
    QCOMPARE(b.Noms(), QStringList(6, QString()));
}

void TestSoundQueue::tick_closes_open_device_first_data() {
    QTest::addColumn<bool>("ouvert");
    QTest::addColumn<QStringList>("journal");
    QTest::newRow("device closed") << false << QStringList{"FileName w12.wav", "Open", "Play"};
    QTest::newRow("device open") << true
                                 << QStringList{"Close", "FileName w12.wav", "Open", "Play"};
}

void TestSoundQueue::tick_closes_open_device_first() {
    QFETCH(bool, ouvert);
    QFETCH(QStringList, journal);
    QueueBench b;
    b.lecteur.ouvert = ouvert;
    b.file.Ajouter_Son("w12.wav");
    b.Tick();
    QCOMPARE(b.lecteur.journal, journal);
}

void TestSoundQueue::jouer_son_cuts_and_leaves_queue_alone_data() {
    QTest::addColumn<bool>("annonce");  // a queued announcement is playing
    QTest::addColumn<QStringList>("journal");
    QTest::addColumn<QString>("suivant");  // the next queued name to play
    QTest::newRow("while waiting")
        << false << QStringList{"FileName pion.wav", "Open", "Play"} << "w12.wav";
    QTest::newRow("during an announcement")
        << true << QStringList{"Close", "FileName pion.wav", "Open", "Play"} << "a_vendre.wav";
}

void TestSoundQueue::jouer_son_cuts_and_leaves_queue_alone() {
    QFETCH(bool, annonce);
    QFETCH(QStringList, journal);
    QFETCH(QString, suivant);
    QueueBench b;
    b.Ajouter({"w12.wav", "a_vendre.wav"});
    if (annonce) b.Tick();
    const QStringList avant = b.Noms();
    const bool enabled = b.timer1.enabled;
    b.lecteur.journal.clear();

    b.file.Jouer_Son("pion.wav");
    QCOMPARE(b.lecteur.journal, journal);
    QCOMPARE(b.Noms(), avant);
    QCOMPARE(b.timer1.enabled, enabled);

    b.file.MMControl1_Done();  // the end of pion.wav
    b.Tick();
    QCOMPARE(b.lecteur.joues.last(), suivant);
}

void TestSoundQueue::completion_enables_timer1_data() {
    QTest::addColumn<QStringList>("ajouts");
    QTest::newRow("while playing") << QStringList{"w12.wav", "a_vendre.wav"};
    QTest::newRow("while waiting") << QStringList();
}

void TestSoundQueue::completion_enables_timer1() {
    QFETCH(QStringList, ajouts);
    QueueBench b;
    b.Ajouter(ajouts);
    b.Tick();
    const QStringList avant = b.lecteur.journal;
    b.file.MMControl1_Done();
    QVERIFY(b.timer1.enabled);
    QCOMPARE(b.lecteur.journal, avant);
}

void TestSoundQueue::vider_file_drops_every_name() {
    QueueBench b;
    b.Ajouter(Sept);
    b.file.Vider_File();
    QCOMPARE(b.Noms(), QStringList(6, QString()));
    b.Tick();
    QCOMPARE(b.lecteur.joues, QStringList());
}

QTEST_GUILESS_MAIN(TestSoundQueue)
#include "tst_sound_queue.moc"
