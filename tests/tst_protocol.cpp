// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The lines between the game and the web program: any address survives the trip, a
// stream is cut into messages, and an overlong line is dropped without harm.
#include <QtTest>

#include "common/protocol.h"

using namespace velistra;

// Checks the text protocol in both directions and then its stream reader. The round trip writes an
// argument as one line and reads it back, the plain-line tests feed hand-written bytes to the
// reading side alone, and the last test pushes fragments through a LineReader and collects the
// messages handed to its callback. The paired _data methods supply the rows.
class TestProtocol : public QObject {
    Q_OBJECT

  private slots:
    void roundTrip_data() {
        QTest::addColumn<QString>("argument");
        QTest::newRow("empty") << "";
        QTest::newRow("address") << "http://127.0.0.1:8080/a?b=c d";
        QTest::newRow("accents") << "jeu://velistra/été";
        // Written raw, this would split into several lines, the second a forged "ouvrir b"; the
        // round trip proves the breaks are encoded.
        QTest::newRow("line breaks") << "a\nouvrir b\r\nc";
        // A backslash followed by the letter n must not come back as a line break, so backslashes
        // need encoding too.
        QTest::newRow("backslashes") << "\\n is not a line break \\";
        QTest::newRow("blanks") << "  deux blancs devant, un derrière ";
        QTest::newRow("looks like a switch") << "--no-sandbox";
    }
    void roundTrip() {
        QFETCH(QString, argument);
        const QByteArray line = protocol::write(protocol::Open, argument);
        QCOMPARE(line.count('\n'), 1);
        QVERIFY(line.endsWith('\n'));
        // read takes a line without its ending, so the final line break is cut first.
        const auto m = protocol::read(line.chopped(1));
        QVERIFY(m);
        QCOMPARE(m->verb, "ouvrir");
        QCOMPARE(m->argument, argument);
    }

    void readsPlainLines_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("verb");
        QTest::addColumn<QString>("argument");
        QTest::newRow("verb alone") << QByteArray("bloquer") << "bloquer"
                                    << "";
        QTest::newRow("carriage return") << QByteArray("fermee\r") << "fermee"
                                         << "";
        QTest::newRow("unknown verb") << QByteArray("autre chose") << "autre"
                                      << "chose";
        // An invalid byte becomes U+FFFD; the line is still accepted.
        QTest::newRow("bad UTF-8") << QByteArray("depart a\xff") << "depart"
                                   << "a\uFFFD";
    }
    void readsPlainLines() {
        QFETCH(QByteArray, line);
        const auto m = protocol::read(line);
        QVERIFY(m);
        QFETCH(QString, verb);
        QCOMPARE(m->verb, verb);
        QFETCH(QString, argument);
        QCOMPARE(m->argument, argument);
        // An empty line gives no message at all.
        QVERIFY(!protocol::read(""));
    }

    // Lines arrive in pieces and several at once; one too long is dropped whole.
    void cutsAStreamIntoLines() {
        // With a limit of 16, "ouvrir a" passes at 8 bytes, while "depart " and 20 x make 27.
        protocol::LineReader reader(16);
        QList<protocol::Message> received;
        const auto receive = [&](const protocol::Message& m) { received << m; };
        reader.add("ouv", receive);
        QVERIFY(received.isEmpty());
        reader.add("rir a\n\nbloquer\ndepa", receive);
        reader.add("rt b\n", receive);
        reader.add("depart " + QByteArray(20, 'x'), receive);  // too long, no end yet
        // The y's still belong to the overlong line; reading resumes after its line break, with
        // "fermee".
        reader.add(QByteArray(20, 'y') + "\nfermee\n", receive);
        QCOMPARE(received, (QList<protocol::Message>{
                            {"ouvrir", "a"}, {"bloquer", ""}, {"depart", "b"}, {"fermee", ""}}));
    }
};

QTEST_GUILESS_MAIN(TestProtocol)
#include "tst_protocol.moc"
