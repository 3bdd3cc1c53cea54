// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's player, loaded as a module after the first frame: nothing of the PulseAudio
// client is mapped before it, what was asked before goes to it, and without it every sound ends.
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include "sound/lecteur_module.h"
#include "sound/sons_qt.h"

using namespace velistra;

namespace {

bool Mappe(const char* nom) {
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(nom);
}

struct Messages {
    Messages() {
        textes.clear();
        precedent = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&,
                                              const QString& t) { textes << t; });
    }
    ~Messages() { qInstallMessageHandler(precedent); }
    static inline QStringList textes;
    QtMessageHandler precedent;
};

}  // namespace

class TestSoundModule : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    // The game's sounds build Timer1 and load nothing.
    void game_sounds_load_nothing_at_start();
    // Asked before it is loaded, the sound goes to the module, which ends it.
    void module_loaded_at_first_play();
    // Closed before the module is loaded: nothing is played and no end is reported.
    void close_before_load_plays_nothing();
    // No module: each sound ends at once, and one line says why.
    void missing_module_ends_every_sound();
};

void TestSoundModule::initTestCase() {
    // No sound server: the module's player fails each sound and reports its end.
    qputenv("PULSE_SERVER", "unix:/nonexistent/velistra-test/native");
}

void TestSoundModule::game_sounds_load_nothing_at_start() {
    SonsQt sons;
    QVERIFY(sons.Timer1_Enabled());
    auto* lecteur = sons.findChild<LecteurModule*>();
    QVERIFY(lecteur);
    QVERIFY(!lecteur->Charge());
    QVERIFY(!Mappe("libpulse.so"));
}

void TestSoundModule::module_loaded_at_first_play() {
    LecteurModule lecteur(VELISTRA_SON_MODULE);
    QSignalSpy fins(&lecteur, &LecteurModule::Fini);
    lecteur.Nom_Fichier("w13.wav");
    lecteur.Ouvrir();
    QVERIFY(lecteur.Appareil_Ouvert());
    lecteur.Jouer();
    QVERIFY(!lecteur.Charge());
    QVERIFY(fins.wait(5000));
    QVERIFY(lecteur.Charge());
    QVERIFY(Mappe("libpulse.so"));
    QVERIFY(!Mappe("libgst"));
    QVERIFY(!fins.wait(300));  // once
    QCOMPARE(fins.count(), 1);

    lecteur.Fermer();
    QVERIFY(!lecteur.Appareil_Ouvert());
    lecteur.Nom_Fichier("pion.wav");
    lecteur.Ouvrir();
    QVERIFY(lecteur.Appareil_Ouvert());
    lecteur.Jouer();  // its end may come at once
    QTRY_COMPARE(fins.count(), 2);
}

void TestSoundModule::close_before_load_plays_nothing() {
    LecteurModule lecteur(VELISTRA_SON_MODULE);
    QSignalSpy fins(&lecteur, &LecteurModule::Fini);
    lecteur.Nom_Fichier("w13.wav");
    lecteur.Ouvrir();
    lecteur.Jouer();
    lecteur.Fermer();
    QTRY_VERIFY(lecteur.Charge());
    QVERIFY(!lecteur.Appareil_Ouvert());
    QVERIFY(!fins.wait(500));
}

void TestSoundModule::missing_module_ends_every_sound() {
    Messages messages;
    LecteurModule lecteur(QStringLiteral("/nonexistent/velistra-son.so"));
    QSignalSpy fins(&lecteur, &LecteurModule::Fini);
    for (int fois = 1; fois <= 3; ++fois) {
        lecteur.Nom_Fichier("w13.wav");
        lecteur.Ouvrir();
        lecteur.Jouer();
        QTRY_COMPARE(fins.count(), fois);
    }
    QVERIFY(!lecteur.Charge());
    QCOMPARE(Messages::textes.size(), 1);
    QVERIFY2(Messages::textes[0].startsWith("sons muets"), qPrintable(Messages::textes[0]));
}

QTEST_GUILESS_MAIN(TestSoundModule)
#include "tst_sound_module.moc"
