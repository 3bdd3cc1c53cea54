// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Sound files that a folder can hold against the player: the working directory is the
// player's, and the game reads from it whatever name it plays. Nothing here needs a sound
// server: every case is refused before the output.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <atomic>
#include <climits>
#include <thread>

#include "sound/lecteur_qt.h"
#include "tests/log_capture.h"

using namespace velistra;

namespace {

QByteArray Le32(quint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// The header of a 16-bit mono 22050 Hz WAV file whose samples take `octets` bytes.
QByteArray Entete(quint32 octets) {
    return "RIFF" + Le32(36 + octets) + "WAVEfmt " + Le32(16) +
           QByteArray::fromHex("01000100227500004aea00000200") + QByteArray::fromHex("1000") +
           "data" + Le32(octets);
}

// A WAV file of `taille` bytes whose samples are a hole: it costs no disk.
bool Ecrire_Creux(const QString& nom, qint64 taille) {
    QFile f(nom);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray entete = Entete(quint32(qMin<qint64>(taille - 44, UINT32_MAX)));
    return f.write(entete) == entete.size() && f.resize(taille);
}

// The peak of this process's resident memory, in KiB.
qint64 Pic_Kio() {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:")) return l.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

using velistra::test::Messages;

// Runs `f` on a thread of its own. If it has not returned after `ms`, the FIFO `fifo` is
// opened for writing, which frees an open() that waits for a writer, and the answer is
// false: the call blocked.
template <typename F>
bool Sans_Attente(F f, const QString& fifo, int ms = 3000) {
    std::atomic<bool> fini = false;
    std::thread fil([&] {
        f();
        fini = true;
    });
    QDeadlineTimer limite(ms);
    while (!fini && !limite.hasExpired()) QThread::msleep(5);
    const bool a_temps = fini;
    while (!fini) {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
        QThread::msleep(5);
    }
    fil.join();
    return a_temps;
}

}  // namespace

class TestHostileSounds : public QObject {
    Q_OBJECT

    QTemporaryDir dossier_;

  private slots:
    void initTestCase();
    void cleanup();

    // A huge sound file is refused before it is read: the sound ends at once with one
    // warning line, and the memory does not grow by the file's size.
    void huge_file_refused_unread();
    // The size limit: a file of the limit is read whole, one byte more is refused.
    void size_limit_data();
    void size_limit();
    // What is not a regular file is refused at once, never waited on nor read.
    void not_a_regular_file_data();
    void not_a_regular_file();
    // A FIFO swapped in between the look-up and the open never holds the player.
    void fifo_swapped_in_does_not_block();
    // The guard's delay stays within a timer's range however long the sound.
    void guard_delay_bounded_data();
    void guard_delay_bounded();
};

void TestHostileSounds::initTestCase() {
    QVERIFY(dossier_.isValid());
    QVERIFY(QDir::setCurrent(dossier_.path()));
}

void TestHostileSounds::cleanup() {
    for (const QFileInfo& f : QDir::current().entryInfoList(QDir::AllEntries | QDir::System |
                                                            QDir::NoDotAndDotDot))
        if (f.isDir())
            QDir(f.filePath()).removeRecursively();
        else
            QFile::remove(f.filePath());
}

void TestHostileSounds::huge_file_refused_unread() {
    const qint64 taille = qint64(256) << 20;
    QVERIFY(Ecrire_Creux("bonjour.wav", taille));
    LecteurQt lecteur;
    QSignalSpy fins(&lecteur, &LecteurQt::Fini);
    Messages messages;
    const qint64 avant = Pic_Kio();
    QList<int> fins_a_temps;  // ends reported by each "Play" itself: the queue goes on
    for (int fois = 0; fois < 2; ++fois) {
        lecteur.Nom_Fichier("bonjour.wav");
        lecteur.Ouvrir();
        lecteur.Jouer();
        fins_a_temps << fins.count();
        lecteur.Fermer();
    }
    const qint64 croissance = Pic_Kio() - avant;
    QVERIFY2(croissance < 32 * 1024,
             qPrintable(QString("the memory grew by %1 KiB").arg(croissance)));
    QCOMPARE(fins_a_temps, (QList<int>{1, 2}));
    QCOMPARE(lecteur.Source(), QDir::current().absoluteFilePath("bonjour.wav"));
    QCOMPARE(messages.textes.size(), 1);
    QVERIFY2(messages.textes[0].contains("bonjour.wav") &&
                 messages.textes[0].contains("trop gros"),
             qPrintable(messages.textes[0]));
}

void TestHostileSounds::size_limit_data() {
    QTest::addColumn<qint64>("taille");
    QTest::addColumn<bool>("lu");
    QTest::newRow("at the limit") << LecteurQt::Taille_Max << true;
    QTest::newRow("one byte more") << LecteurQt::Taille_Max + 1 << false;
    QTest::newRow("4 GiB and more") << (qint64(4) << 30) + 44 << false;
}

void TestHostileSounds::size_limit() {
    QFETCH(qint64, taille);
    QFETCH(bool, lu);
    QVERIFY(Ecrire_Creux("secouer.wav", taille));
    QString cause;
    const auto octets = LecteurQt::Lire(QDir::current().absoluteFilePath("secouer.wav"), &cause);
    QCOMPARE(bool(octets), lu);
    if (lu)
        QCOMPARE(octets->size(), taille);
    else
        QVERIFY2(cause.contains("trop gros"), qPrintable(cause));
}

void TestHostileSounds::not_a_regular_file_data() {
    QTest::addColumn<QString>("quoi");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("character device") << "/dev/zero";
    QTest::newRow("folder") << "dossier";
}

void TestHostileSounds::not_a_regular_file() {
    QFETCH(QString, quoi);
    const QString fifo = QDir::current().absoluteFilePath("fifo");
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QVERIFY(QDir().mkdir("dossier"));
    const QString chemin = quoi.startsWith('/') ? quoi : QDir::current().absoluteFilePath(quoi);
    std::optional<QByteArray> octets;
    QString cause;
    QVERIFY2(Sans_Attente([&] { octets = LecteurQt::Lire(chemin, &cause); }, fifo),
             "the open waited for a writer");
    QVERIFY(!octets);
    QVERIFY2(cause.contains("pas un fichier ordinaire"), qPrintable(cause));
}

void TestHostileSounds::fifo_swapped_in_does_not_block() {
    // Two names for each of a FIFO and a playable file, renamed in turn over the sound's
    // name as fast as they go, while the player opens that sound again and again.
    QFile son(":/sons/secouer.wav");
    QVERIFY(son.open(QIODevice::ReadOnly));
    QFile ordinaire("ordinaire");
    QVERIFY(ordinaire.open(QIODevice::WriteOnly));
    ordinaire.write(son.readAll());
    ordinaire.close();
    const QString fifo = QDir::current().absoluteFilePath("fifo");
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    std::atomic<bool> arret = false;
    std::thread echangeur([&] {
        while (!arret) {
            for (const char* source : {"fifo", "ordinaire"}) {
                ::link(source, "suivant");
                ::rename("suivant", "secouer.wav");
            }
        }
    });
    LecteurQt lecteur;
    Messages messages;  // the refusals' lines are not what is looked at here
    int ouvertures = 0, fichiers = 0;
    const bool a_temps = Sans_Attente(
        [&] {
            QElapsedTimer depuis;
            depuis.start();
            while (depuis.elapsed() < 2000) {
                lecteur.Nom_Fichier("secouer.wav");
                lecteur.Ouvrir();
                ++ouvertures;
                if (lecteur.Source().endsWith("/secouer.wav")) ++fichiers;
                lecteur.Fermer();
            }
        },
        fifo, 8000);
    arret = true;
    echangeur.join();
    QVERIFY2(a_temps, qPrintable(QString("blocked after %1 opens").arg(ouvertures)));
    QVERIFY2(fichiers > 0, "the swapped name was never taken for a file");
}

void TestHostileSounds::guard_delay_bounded_data() {
    QTest::addColumn<qint64>("duree");
    QTest::addColumn<int>("delai");
    QTest::newRow("none") << qint64(0) << 3000;
    QTest::newRow("a voice") << qint64(1500) << 4500;
    QTest::newRow("last that fits") << qint64(INT_MAX - 3000) << INT_MAX;
    QTest::newRow("just past it") << qint64(INT_MAX - 1000) << INT_MAX;
    QTest::newRow("2^31 ms") << (qint64(1) << 31) << INT_MAX;
    QTest::newRow("2^32 ms and more") << (qint64(1) << 32) + 10 << INT_MAX;
    QTest::newRow("longest") << std::numeric_limits<qint64>::max() << INT_MAX;
}

void TestHostileSounds::guard_delay_bounded() {
    QFETCH(qint64, duree);
    QTEST(LecteurQt::Delai_Garde_Ms(duree), "delai");
}

QTEST_GUILESS_MAIN(TestHostileSounds)
#include "tst_sound_hostile.moc"
