// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The WAV reader: what it plays of well-formed, unusual and broken files.
#include <QtEndian>
#include <QtTest>

#include "sound/lecteur_qt.h"
#include "sound/wav.h"

using namespace velistra;

namespace {

// The parameter type fixes how many bytes qToLittleEndian writes, so it must match the size of the
// buffer. The order is little-endian on any host, as WAV requires.
QByteArray Le16(quint16 v) {
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray Le32(quint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// A negative longueur writes the true size and pads odd content: "INFOabc" gives length 7 and one
// zero byte. Any other value is written as it stands, whatever the content holds, which is how the
// rows build files that promise too much. Being 64 bits wide, longueur can carry 0xFFFFFFFF
// without it turning into -1.
QByteArray Bloc(const QByteArray& id, const QByteArray& contenu, qint64 longueur = -1) {
    QByteArray b = id + Le32(quint32(longueur < 0 ? contenu.size() : longueur)) + contenu;
    if (longueur < 0 && contenu.size() % 2) b += '\0';  // a cut chunk has no padding
    return b;
}

QByteArray Fmt(quint16 codage, quint16 canaux, quint32 frequence, quint16 bits) {
    // Bytes in one frame, all channels together: 2 channels of 16 bits give 4. The division drops
    // fractions, so the 4-bit mono row gets 0.
    const quint16 image = canaux * bits / 8;
    return Bloc("fmt ", Le16(codage) + Le16(canaux) + Le32(frequence) + Le32(frequence * image) +
                            Le16(image) + Le16(bits));
}

// The size field counts "WAVE" and the chunks but not the eight bytes before them. It is taken
// from the bytes really present, so in the cut rows only the chunk's own length is false.
QByteArray Riff(const QByteArray& blocs) {
    return "RIFF" + Le32(quint32(4 + blocs.size())) + "WAVE" + blocs;
}

// 37 is odd, so the bytes go through all 256 values before repeating. Samples read from a shifted
// position therefore do not compare equal to the expected ones.
QByteArray Echantillons(int n) {
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i) b[i] = char(i * 37);
    return b;
}

}  // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus "_data". Those two
// pairs work on bytes built in memory, the other three slots on a sound from the resources.
class TestWav : public QObject {
    Q_OBJECT

  private slots:
    void reads_what_can_be_played_data();
    void reads_what_can_be_played();
    void refuses_what_cannot_data();
    void refuses_what_cannot();
    void reads_game_sounds();
    // The samples stay in the buffer handed over: a long sound is never held twice.
    void samples_keep_the_file_buffer();
    void bundled_samples_read_where_they_lie();
};

void TestWav::reads_what_can_be_played_data() {
    QTest::addColumn<QByteArray>("fichier");
    QTest::addColumn<int>("frequence");
    QTest::addColumn<int>("canaux");
    QTest::addColumn<int>("bits");
    QTest::addColumn<bool>("flottant");
    QTest::addColumn<QByteArray>("attendu");  // the samples played

    // 400 bytes make whole frames of 2 or 4 bytes, so these layouts lose nothing at the end.
    const QByteArray e = Echantillons(400);
    QTest::newRow("16-bit mono") << Riff(Fmt(1, 1, 22050, 16) + Bloc("data", e)) << 22050 << 1
                                 << 16 << false << e;
    QTest::newRow("8-bit stereo") << Riff(Fmt(1, 2, 44100, 8) + Bloc("data", e)) << 44100 << 2
                                  << 8 << false << e;
    QTest::newRow("32-bit float") << Riff(Fmt(3, 1, 48000, 32) + Bloc("data", e)) << 48000 << 1
                                  << 32 << true << e;
    // Chunks the reader does not know, one of odd length and so padded, come before.
    QTest::newRow("other chunks") << Riff(Bloc("LIST", "INFOabc") + Fmt(1, 1, 22050, 16) +
                                          Bloc("fact", Le32(200)) + Bloc("data", e))
                                  << 22050 << 1 << 16 << false << e;
    // A file cut short: its header promises more than it holds; whole frames only.
    QTest::newRow("cut short") << Riff(Fmt(1, 2, 22050, 16) + Bloc("data", e.left(203), 400))
                               << 22050 << 2 << 16 << false << e.left(200);
    // Fmt gives 16 bytes of content; the 24 appended here (2 + 2 + 4 + 2 + 14) make 40, hence the
    // length rewritten at offset 4. The real coding, 1, opens the sub-format field, and the filler
    // after it must not get the file refused.
    QByteArray extensible = Fmt(0xFFFE, 1, 22050, 16);
    extensible.replace(4, 4, Le32(40));
    extensible += Le16(22) + Le16(16) + Le32(4) + Le16(1) + QByteArray(14, 'x');
    QTest::newRow("extensible PCM") << Riff(extensible + Bloc("data", e)) << 22050 << 1 << 16
                                    << false << e;
}

void TestWav::reads_what_can_be_played() {
    QFETCH(QByteArray, fichier);
    QString cause;
    const auto son = Lire_Wav(fichier, &cause);
    QVERIFY2(son, qPrintable(cause));
    QTEST(son->Frequence, "frequence");
    QTEST(son->Canaux, "canaux");
    QTEST(son->Bits, "bits");
    QTEST(son->Flottant, "flottant");
    QTEST(son->Echantillons, "attendu");
}

void TestWav::refuses_what_cannot_data() {
    QTest::addColumn<QByteArray>("fichier");
    const QByteArray e = Echantillons(400);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("Ceci n'est pas un son.\n");
    // The noise is read as a chunk header: its length bytes 148, 185, 222 and 3 make 64928148, far
    // beyond the 5000 bytes present.
    QTest::newRow("header then noise") << Riff(Echantillons(5000));
    QTest::newRow("no data") << Riff(Fmt(1, 1, 22050, 16));
    QTest::newRow("empty data") << Riff(Fmt(1, 1, 22050, 16) + Bloc("data", {}, 400));
    // Three bytes are present and a frame takes four, so no whole frame is left to play.
    QTest::newRow("less than a frame") << Riff(Fmt(1, 2, 22050, 16) + Bloc("data", "abc", 400));
    // The same two chunks in the other order would be accepted: the format must be known before
    // the samples.
    QTest::newRow("data before format") << Riff(Bloc("data", e) + Fmt(1, 1, 22050, 16));
    QTest::newRow("compressed") << Riff(Fmt(2, 1, 22050, 4) + Bloc("data", e));
    QTest::newRow("24-bit") << Riff(Fmt(1, 1, 22050, 24) + Bloc("data", e));
    QTest::newRow("no channel") << Riff(Fmt(1, 0, 22050, 16) + Bloc("data", e));
    // Keeps the 8-byte chunk header, which still announces 16 bytes, and only 6 bytes of content.
    QTest::newRow("format cut short") << Riff(Fmt(1, 1, 22050, 16).left(14));
    // A chunk whose length runs past the end of the file and of 32 bits of offset.
    QTest::newRow("huge chunk") << Riff(Bloc("LIST", "ab", 0xFFFFFFFF) + Fmt(1, 1, 22050, 16) +
                                        Bloc("data", e));
}

// A refusal must also fill in the cause.
void TestWav::refuses_what_cannot() {
    QFETCH(QByteArray, fichier);
    QString cause;
    QVERIFY(!Lire_Wav(fichier, &cause));
    QVERIFY(!cause.isEmpty());
}

void TestWav::reads_game_sounds() {
    // The game's own files: 22050 Hz, 16-bit, mono; the greeting is 65108 samples long.
    QFile f(":/sons/bonjour.wav");
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray octets = f.readAll();
    const auto son = Lire_Wav(octets);
    QVERIFY(son);
    QCOMPARE(son->Frequence, 22050);
    QCOMPARE(son->Canaux, 1);
    QCOMPARE(son->Bits, 16);
    QCOMPARE(son->Echantillons.size(), qsizetype(130216));
    // 65108 / 22050 is 2.9527 s: the duration is cut to whole milliseconds, not rounded to 2953.
    QCOMPARE(son->Duree_Ms(), qint64(2952));
}

void TestWav::samples_keep_the_file_buffer() {
    QFile f(":/sons/bonjour.wav");
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray octets = f.readAll();
    // Both bounds are noted before the move, which hands over the buffer without relocating it.
    // Samples lying between them afterwards were not copied.
    const char* debut = octets.constData();
    const char* fin = debut + octets.size();
    const auto son = Lire_Wav(std::move(octets));
    QVERIFY(son);
    const char* e = son->Echantillons.constData();
    QVERIFY2(e >= debut && e + son->Echantillons.size() <= fin, "the samples were copied");
}

// The bounds are those of the resource's data inside the program. The copy read through QFile
// serves as the reference for the content, since lying within the bounds does not prove that the
// right bytes were picked.
void TestWav::bundled_samples_read_where_they_lie() {
    const QResource r(":/sons/bonjour.wav");
    QVERIFY(r.isValid());
    const char* debut = reinterpret_cast<const char*>(r.data());
    const char* fin = debut + r.size();
    QFile f(":/sons/bonjour.wav");
    QVERIFY(f.open(QIODevice::ReadOnly));
    const auto copie = Lire_Wav(f.readAll());
    const auto octets = LecteurQt::Lire(":/sons/bonjour.wav");
    QVERIFY(octets);
    QCOMPARE(octets->constData(), debut);
    const auto son = Lire_Wav(*octets);
    QVERIFY(son && copie);
    const char* e = son->Echantillons.constData();
    QVERIFY2(e >= debut && e + son->Echantillons.size() <= fin, "the samples were copied");
    QCOMPARE(son->Echantillons, copie->Echantillons);
}

QTEST_APPLESS_MAIN(TestWav)
#include "tst_sound_wav.moc"
