// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The 49 sound files of the game, as committed in assets/sounds/ and as bundled in the
// executable: the format the player expects, trimmed, heard, not clipped, voices at one level.
#include <QFile>
#include <QtEndian>
#include <QtTest>
#include <cmath>

namespace {

const QString Source = QStringLiteral(VELISTRA_SOUNDS_DIR "/");

struct Wav {
    QString erreur;  // empty when the file is a whole WAV file
    int format = 0, canaux = 0, frequence = 0, bits = 0;
    QVector<qint16> echantillons;
};

// The RIFF chunks of a WAV file, as far as this test needs them.
Wav Lire(const QByteArray& octets) {
    Wav w;
    auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(octets.constData() + at); };
    auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(octets.constData() + at); };
    if (octets.size() < 12 || !octets.startsWith("RIFF") || octets.mid(8, 4) != "WAVE") {
        w.erreur = "not a RIFF WAVE file";
        return w;
    }
    if (u32(4) != quint32(octets.size() - 8)) w.erreur = "RIFF size is not the file's";
    bool data = false;
    for (qsizetype at = 12; w.erreur.isEmpty() && at + 8 <= octets.size();) {
        const QByteArray id = octets.mid(at, 4);
        const quint32 taille = u32(at + 4);
        if (at + 8 + qsizetype(taille) > octets.size()) {
            w.erreur = "chunk " + QString::fromLatin1(id) + " runs past the end";
            break;
        }
        if (id == "fmt " && taille >= 16) {
            w.format = u16(at + 8);
            w.canaux = u16(at + 10);
            w.frequence = int(u32(at + 12));
            w.bits = u16(at + 22);
        } else if (id == "data") {
            data = true;
            w.echantillons.resize(taille / 2);
            for (qsizetype i = 0; i < w.echantillons.size(); ++i)
                w.echantillons[i] = qFromLittleEndian<qint16>(octets.constData() + at + 8 + 2 * i);
        }
        at += 8 + taille + (taille & 1);
    }
    if (w.erreur.isEmpty() && !data) w.erreur = "no data chunk";
    return w;
}

double Db(double niveau) {
    return 20 * std::log10(std::max(niveau, 1e-9) / 32768);
}
double Crete(const qint16* debut, qsizetype n) {
    double m = 0;
    for (qsizetype i = 0; i < n; ++i) m = std::max(m, std::abs(double(debut[i])));
    return m;
}
double Efficace(const QVector<qint16>& e) {
    double s = 0;
    for (qint16 x : e) s += double(x) * x;
    return e.isEmpty() ? 0 : std::sqrt(s / e.size());
}

const char* const Effets[] = {"secouer", "lancer", "pion", "fin"};
const char* const Voix[] = {"bonjour",  "a_vendre", "loyer",  "double", "visite", "parc",
                            "communau", "chance",   "merci1", "merci2", "merci3", "merci4"};
const int Cases[] = {0,  1,  3,  4,  5,  6,  8,  9,  11, 12, 13, 14, 15, 16, 18, 19, 21,
                     23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 34, 35, 37, 38, 39, 40};

}  // namespace

class TestSoundFiles : public QObject {
    Q_OBJECT

  private slots:
    // Each file is bundled as committed, a whole 22050 Hz 16-bit mono PCM file, its
    // silence trimmed at both ends, heard, with its peaks at or below -1 dBFS; every voice
    // stands within 2 dB of one loudness.
    void soundFileIsPlayable_data();
    void soundFileIsPlayable();
    // All of them together weigh a few megabytes at most.
    void soundsAreSmall();
};

void TestSoundFiles::soundFileIsPlayable_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("voix");
    for (const char* e : Effets) QTest::newRow(e) << QString(e) + ".wav" << false;
    for (const char* v : Voix) QTest::newRow(v) << QString(v) + ".wav" << true;
    for (int c : Cases) {
        const QString nom = QString::asprintf("w%02d.wav", c);
        QTest::newRow(qPrintable(nom)) << nom << true;
    }
}

void TestSoundFiles::soundFileIsPlayable() {
    QFETCH(QString, nom);
    QFETCH(bool, voix);
    QFile fichier(Source + nom), paquet(":/sons/" + nom);
    QVERIFY2(fichier.open(QIODevice::ReadOnly), "missing from assets/sounds");
    QVERIFY2(paquet.open(QIODevice::ReadOnly), "not bundled");
    const QByteArray octets = fichier.readAll();
    QVERIFY(paquet.readAll() == octets);

    const Wav w = Lire(octets);
    QVERIFY2(w.erreur.isEmpty(), qPrintable(w.erreur));
    QCOMPARE(w.format, 1);  // PCM
    QCOMPARE(w.canaux, 1);
    QCOMPARE(w.frequence, 22050);
    QCOMPARE(w.bits, 16);

    const qsizetype n = w.echantillons.size(), bord = 22050 * 20 / 1000;  // 20 ms
    QVERIFY2(n > 2 * bord, "shorter than 40 ms");
    const double crete = Db(Crete(w.echantillons.constData(), n));
    const double efficace = Db(Efficace(w.echantillons));
    QVERIFY2(crete <= -1.0, qPrintable(QString("peak %1 dBFS").arg(crete)));
    QVERIFY2(efficace >= -30.0, qPrintable(QString("RMS %1 dBFS").arg(efficace)));
    if (voix) QVERIFY2(std::abs(efficace + 20) <= 2, qPrintable(QString("RMS %1").arg(efficace)));
    // Trimmed: something is heard within 20 ms of either end.
    QVERIFY(Db(Crete(w.echantillons.constData(), bord)) > -50);
    QVERIFY(Db(Crete(w.echantillons.constData() + n - bord, bord)) > -50);
}

void TestSoundFiles::soundsAreSmall() {
    qint64 total = 0;
    const QStringList noms = QDir(Source).entryList({"*.wav"}, QDir::Files);
    QCOMPARE(noms.size(), 49);
    for (const QString& n : noms) total += QFileInfo(Source + n).size();
    QVERIFY2(total <= 4 * 1024 * 1024, qPrintable(QString("%1 bytes").arg(total)));
}

QTEST_GUILESS_MAIN(TestSoundFiles)
#include "tst_sound_files.moc"
