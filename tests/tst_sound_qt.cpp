// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The sounds over the real audio output, from an empty working directory, with the game's
// own sounds bundled. The test starts the tests' sound server (tests/sound_server.sh, the
// one VELISTRA_SOUND_SERVER names), whose only sink is a null sink, and records that sink's
// monitor: a server that does not start fails the suite. With VELISTRA_NO_SOUND_SERVER set
// it starts none and points the player at a server that does not exist; ctest then runs
// only the cases that apply.
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <csignal>
#include <sys/prctl.h>

#include "sound/lecteur_qt.h"
#include "sound/sons_qt.h"
#include "sound/wav.h"
#include "tests/log_capture.h"

using namespace velistra;

namespace {

using velistra::test::Messages;

// What the null sink plays, from its monitor, while it lives.
class Recording {
  public:
    Recording() {
        QStringList options{"-d", "null.monitor", "--raw", "--format=s16le", "--channels=1",
                            "--rate=22050"};
        // Small fragments: PipeWire's server would otherwise hand over seconds at a time.
        if (qgetenv("VELISTRA_SOUND_SERVER") == "pipewire") options << "--latency-msec=20";
        parec_.start("parec", options);
        QVERIFY2(parec_.waitForStarted(), "parec did not start");  // a silence proves nothing then
    }
    ~Recording() { Echantillons(); }
    // Root mean square of what was recorded, in sample units (0 to 32767).
    double Efficace() {
        const QByteArray b = Echantillons();
        const auto* e = reinterpret_cast<const qint16*>(b.constData());
        double s = 0;
        for (qsizetype i = 0; i < b.size() / 2; ++i) s += double(e[i]) * e[i];
        return b.size() < 2 ? 0 : std::sqrt(s / (b.size() / 2));
    }
    // The sounds heard, one by one: runs of 5 ms blocks above a whisper, apart from each
    // other by at least one quiet block.
    int Attaques() {
        const QByteArray b = Echantillons();
        const auto* e = reinterpret_cast<const qint16*>(b.constData());
        const qsizetype bloc = 22050 / 200;
        int n = 0;
        bool son = false;
        for (qsizetype debut = 0; debut + bloc <= b.size() / 2; debut += bloc) {
            double s = 0;
            for (qsizetype i = debut; i < debut + bloc; ++i) s += double(e[i]) * e[i];
            const bool fort = std::sqrt(s / bloc) > 100;
            if (fort && !son) ++n;
            son = fort;
        }
        return n;
    }

  private:
    QByteArray Echantillons() {
        if (parec_.state() != QProcess::NotRunning) {
            parec_.terminate();
            parec_.waitForFinished(2000);
            lu_ = parec_.readAllStandardOutput();
        }
        return lu_;
    }
    QProcess parec_;
    QByteArray lu_;
};

QByteArray Contenu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Ecrire(const QString& nom, const QByteArray& octets) {
    QFile f(nom);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(octets);
}

// Its null sink is there.
bool Serveur_Pret() {
    QProcess pactl;
    pactl.start("pactl", {"list", "short", "sinks"});
    return pactl.waitForFinished() && pactl.exitStatus() == QProcess::NormalExit &&
           pactl.exitCode() == 0 && pactl.readAllStandardOutput().contains("\tnull\t");
}

QByteArray Contenu(const QString& chemin);

// The player's length of a bundled sound.
qint64 Duree_Ms(const QString& nom) {
    const auto son = Lire_Wav(Contenu(":/sons/" + nom));
    return son ? son->Duree_Ms() : -1;
}

// Whether a shared library whose file name holds `nom` is mapped in this process.
bool Charge(const QString& nom) {
    QFile maps("/proc/self/maps");
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(nom.toUtf8());
}

// The queue over the real player, as the game's module makes it.
struct Output {
    LecteurQt lecteur;
    SonsQt sons{lecteur};
    Output() { QObject::connect(&lecteur, &LecteurQt::Fini, &sons, &SonsQt::MMControl1_Done); }
};

// Waits for n completions in all, at most `ms` each.
bool Attendre_Fins(QSignalSpy& fins, int n, int ms = 8000) {
    while (fins.count() < n)
        if (!fins.wait(ms)) return false;
    return true;
}

}  // namespace

class TestSoundOutput : public QObject {
    Q_OBJECT

    QTemporaryDir dossier_;
    QProcess serveur_;
    bool avec_serveur_ = qEnvironmentVariableIsEmpty("VELISTRA_NO_SOUND_SERVER");

  private slots:
    void initTestCase();
    void cleanupTestCase();

    // A bundled sound, queued or at once, reaches the sink and ends with one completion,
    // not before it has been heard to its end; no media framework is loaded for it.
    void bundled_sound_is_heard_data();
    void bundled_sound_is_heard();
    // A file that cannot be played still reports its end, warns once, and the next
    // sound plays to its end.
    void failed_sound_reports_completion_data();
    void failed_sound_reports_completion();
    // A name found in the working directory is played instead of the bundled sound.
    void working_directory_comes_first();
    // Quitting stops the sound playing, reports no end for it and stops the queue.
    void fermer_stops_player_and_queue();
    // A token's walk: each step, played at once 100 ms after the one before, is heard.
    void every_step_is_heard();
    // The sound server killed in the middle of a sound: that sound and every later one
    // still end, with one warning line per cause.
    void server_killed_keeps_queue_moving();
};

void TestSoundOutput::initTestCase() {
    QVERIFY(dossier_.isValid());
    const QString vide = dossier_.filePath("vide"), maison = dossier_.filePath("maison"),
                  run = dossier_.filePath("run");
    for (const QString& d : {vide, maison, run}) QVERIFY(QDir().mkpath(d));
    QVERIFY(QFile::setPermissions(run, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(QDir::setCurrent(vide));
    if (!avec_serveur_) {
        qputenv("PULSE_SERVER", "unix:" + dossier_.filePath("nulle-part").toUtf8());
        return;
    }
    // The client shares the server's home, where its cookie lies.
    qputenv("HOME", maison.toUtf8());
    qputenv("XDG_RUNTIME_DIR", run.toUtf8());
    qputenv("PULSE_SERVER", "unix:" + run.toUtf8() + "/pulse/native");
    // Its log in a file, and its end with the test's: a test that dies must not leave a
    // server behind, nor ctest waiting for the end of an output that the server holds.
    serveur_.setStandardOutputFile(QProcess::nullDevice());
    serveur_.setStandardErrorFile(dossier_.filePath("pulse.log"));
    serveur_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // The script becomes the server, or for PipeWire the shell that holds its processes.
    serveur_.start("bash", {VELISTRA_SOUND_SERVER});
    QVERIFY2(serveur_.waitForStarted(), "bash did not start");
    QTRY_VERIFY2_WITH_TIMEOUT(
        serveur_.state() == QProcess::Running && Serveur_Pret(),
        qPrintable("the sound server did not start:\n" +
                   QString::fromUtf8(Contenu(dossier_.filePath("pulse.log")))),
        20000);
}

void TestSoundOutput::cleanupTestCase() {
    if (serveur_.state() == QProcess::NotRunning) return;
    serveur_.terminate();
    serveur_.waitForFinished(5000);
}

void TestSoundOutput::bundled_sound_is_heard_data() {
    QTest::addColumn<bool>("en_file");
    QTest::newRow("queued") << true;
    QTest::newRow("at once") << false;
}

void TestSoundOutput::bundled_sound_is_heard() {
    QFETCH(bool, en_file);
    Output sortie;
    SonsQt& sons = sortie.sons;
    QSignalSpy fins(&sons, &SonsQt::Son_Fini);
    Messages messages;
    Recording enregistrement;
    auto* lecteur = &sortie.lecteur;
    QVERIFY(lecteur);
    QElapsedTimer depuis;
    if (en_file)
        sons.Ajouter_Son("w13.wav");
    else
        sons.Jouer_Son("w13.wav");
    // The queue's tick may come up to 500 ms after the name is queued.
    QTRY_VERIFY_WITH_TIMEOUT(lecteur->En_Lecture() || fins.count(), 2000);
    depuis.start();
    QVERIFY(Attendre_Fins(fins, 1));
    const qint64 entendu = depuis.elapsed();
    QVERIFY(!fins.wait(300));  // a second report would come within this

    QVERIFY(sons.Timer1_Enabled());
    QCOMPARE(lecteur->Source(), QString(":/sons/w13.wav"));
    QVERIFY(!lecteur->En_Lecture());
    QVERIFY2(!Charge("libgst"), "a media framework was loaded to play a WAV file");
    if (avec_serveur_) {
        QVERIFY2(entendu >= Duree_Ms("w13.wav") - 50,
                 qPrintable(QString("ended after %1 ms of a %2 ms sound")
                                .arg(entendu)
                                .arg(Duree_Ms("w13.wav"))));
        QCOMPARE(Messages::textes, QStringList());
        QVERIFY2(enregistrement.Efficace() > 300, "the null sink heard nothing");
    }
}

void TestSoundOutput::failed_sound_reports_completion_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QByteArray>("octets");  // written to the working directory
    const QByteArray vrai = Contenu(":/sons/w00.wav");
    QByteArray bruit(20000, '\0');
    for (qsizetype i = 0; i < bruit.size(); ++i) bruit[i] = char((i * 7919) % 251);
    QTest::newRow("missing") << "absent.wav" << QByteArray();
    QTest::newRow("not a WAV") << "texte.wav" << QByteArray("Ceci n'est pas un son.\n");
    QTest::newRow("corrupt") << "casse.wav" << QByteArray(vrai.left(12) + bruit);
    QTest::newRow("truncated") << "tronque.wav" << vrai.left(vrai.size() / 3);
    QTest::newRow("header only") << "entete.wav" << vrai.left(44);
    QTest::newRow("empty") << "vide.wav" << QByteArray("");
}

void TestSoundOutput::failed_sound_reports_completion() {
    QFETCH(QString, nom);
    QFETCH(QByteArray, octets);
    if (nom != "absent.wav") Ecrire(nom, octets);
    Output sortie;
    SonsQt& sons = sortie.sons;
    QSignalSpy fins(&sons, &SonsQt::Son_Fini);
    Messages messages;
    for (int fois = 0; fois < 2; ++fois) {
        sons.Ajouter_Son(nom.toStdString());
        sons.Ajouter_Son("pion.wav");
    }
    QVERIFY(Attendre_Fins(fins, 4));
    QVERIFY(!fins.wait(300));
    QVERIFY(!sortie.lecteur.En_Lecture());
    // One line at most for this file, whatever the number of times it fails, and none
    // repeated (without a sound server, that is another cause).
    QStringList lignes = Messages::textes;
    QVERIFY2(lignes.filter(nom).size() <= 1 && lignes.removeDuplicates() == 0,
             qPrintable(Messages::textes.join('\n')));
    QFile::remove(nom);
}

void TestSoundOutput::working_directory_comes_first() {
    Ecrire("w12.wav", Contenu(":/sons/pion.wav"));
    const QString ici = QDir::current().absoluteFilePath("w12.wav");
    QCOMPARE(LecteurQt::Trouver("w12.wav"), ici);
    QCOMPARE(LecteurQt::Trouver("w13.wav"), QString(":/sons/w13.wav"));
    QCOMPARE(LecteurQt::Trouver("absent.wav"), QString());

    Output sortie;
    SonsQt& sons = sortie.sons;
    QSignalSpy fins(&sons, &SonsQt::Son_Fini);
    sons.Ajouter_Son("w12.wav");
    QVERIFY(Attendre_Fins(fins, 1));
    QCOMPARE(sortie.lecteur.Source(), ici);
    QFile::remove("w12.wav");
}

void TestSoundOutput::fermer_stops_player_and_queue() {
    QVERIFY2(avec_serveur_, "nothing plays without a sound server");
    Output sortie;
    SonsQt& sons = sortie.sons;
    QSignalSpy fins(&sons, &SonsQt::Son_Fini);
    sons.Jouer_Son("bonjour.wav");  // about 3 s
    QVERIFY(sortie.lecteur.En_Lecture());
    QTest::qWait(500);

    sons.Fermer();
    QVERIFY(!sortie.lecteur.En_Lecture());
    QVERIFY(!sons.Timer1_Enabled());
    QTest::qWait(300);  // what the server already held
    {
        Recording apres;
        QVERIFY(!fins.wait(1500));
        QVERIFY2(apres.Efficace() < 300, "the sound went on after Close");
    }
    QVERIFY(!fins.wait(1500));  // past the sound's length
}

void TestSoundOutput::every_step_is_heard() {
    QVERIFY2(avec_serveur_, "nothing plays without a sound server");
    Output sortie;
    SonsQt& sons = sortie.sons;
    QSignalSpy fins(&sons, &SonsQt::Son_Fini);
    sons.Jouer_Son("pion.wav");  // the stream opened, as by the greeting
    QVERIFY(Attendre_Fins(fins, 1));
    QTest::qWait(300);
    Recording enregistrement;
    QTest::qWait(300);
    constexpr int pas = 10;
    QElapsedTimer depuis;
    depuis.start();
    for (int i = 0; i < pas; ++i) {
        sons.Jouer_Son("pion.wav");
        while (depuis.elapsed() < 100 * (i + 1)) QTest::qWait(1);
    }
    QVERIFY(Attendre_Fins(fins, 2));  // the last step's, the others cut by the next
    QTest::qWait(300);
    QCOMPARE(enregistrement.Attaques(), pas);
}

void TestSoundOutput::server_killed_keeps_queue_moving() {
    QVERIFY2(avec_serveur_, "no sound server to kill");
    Output sortie;
    SonsQt& sons = sortie.sons;
    QSignalSpy fins(&sons, &SonsQt::Son_Fini);
    Messages messages;
    sons.Ajouter_Son("bonjour.wav");
    QTRY_VERIFY(sortie.lecteur.En_Lecture());
    // PipeWire's shell ends its servers when it is told to, not when it is killed.
    if (qgetenv("VELISTRA_SOUND_SERVER") == "pipewire")
        serveur_.terminate();
    else
        serveur_.kill();
    serveur_.waitForFinished();
    for (const char* nom : {"w13.wav", "w15.wav", "w16.wav", "w18.wav"}) sons.Ajouter_Son(nom);
    QVERIFY(Attendre_Fins(fins, 5));
    QVERIFY(sons.Timer1_Enabled());
    QCOMPARE(sons.File().Noms()[0], std::string());
    QStringList lignes = Messages::textes;
    QVERIFY2(lignes.size() <= 3 && lignes.removeDuplicates() == 0,
             qPrintable(Messages::textes.join('\n')));
}

QTEST_GUILESS_MAIN(TestSoundOutput)
#include "tst_sound_qt.moc"
