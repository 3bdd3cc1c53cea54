// The lines between the game and the web program: any address survives the trip, a
// stream is cut into messages, and an overlong line is dropped without harm.
#include <QtTest>

#include "lien.h"

using namespace velistra;

// Checks the text protocol at three levels: writing a message and reading it back, reading
// hand-written lines, and cutting a byte stream into lines. The first two give the reader one line
// without its newline; the last feeds raw pieces to a stateful cutter, so the order of its calls
// matters.
class TestWebLien : public QObject {
    Q_OBJECT

  private slots:
    void roundTrip_data() {
        QTest::addColumn<QString>("argument");
        QTest::newRow("empty") << "";
        QTest::newRow("address") << "http://127.0.0.1:8080/a?b=c d";
        QTest::newRow("accents") << "jeu://velistra/été";
        QTest::newRow("line breaks") << "a\nouvrir b\r\nc";
        // The backslash and the letter n are two ordinary characters here and must not come back
        // as a line break.
        QTest::newRow("backslashes") << "\\n is not a line break \\";
        QTest::newRow("blanks") << "  deux blancs devant, un derrière ";
        QTest::newRow("looks like a switch") << "--no-sandbox";
    }
    void roundTrip() {
        QFETCH(QString, argument);
        const QByteArray ligne = lien::ecrire(lien::Ouvrir, argument);
        // A raw line break left in the argument would make the receiver cut one message into two.
        QCOMPARE(ligne.count('\n'), 1);
        QVERIFY(ligne.endsWith('\n'));
        const auto m = lien::lire(ligne.chopped(1));
        QVERIFY(m);
        QCOMPARE(m->verbe, "ouvrir");
        QCOMPARE(m->argument, argument);
    }

    void readsPlainLines_data() {
        QTest::addColumn<QByteArray>("ligne");
        QTest::addColumn<QString>("verbe");
        QTest::addColumn<QString>("argument");
        QTest::newRow("verb alone") << QByteArray("bloquer") << "bloquer"
                                    << "";
        QTest::newRow("carriage return") << QByteArray("fermee\r") << "fermee"
                                         << "";
        QTest::newRow("unknown verb") << QByteArray("autre chose") << "autre"
                                      << "chose";
        QTest::newRow("bad UTF-8") << QByteArray("depart a\xff") << "depart"
                                   << "a\uFFFD";
    }
    void readsPlainLines() {
        QFETCH(QByteArray, ligne);
        const auto m = lien::lire(ligne);
        QVERIFY(m);
        QFETCH(QString, verbe);
        QCOMPARE(m->verbe, verbe);
        QFETCH(QString, argument);
        QCOMPARE(m->argument, argument);
        // An empty line yields no message, which is why the doubled newline in the stream test
        // adds nothing to the list.
        QVERIFY(!lien::lire(""));
    }

    // Lines arrive in pieces and several at once; one too long is dropped whole.
    void cutsAStreamIntoLines() {
        lien::Lignes lignes(16);
        QList<lien::Message> recus;
        const auto recevoir = [&](const lien::Message& m) { recus << m; };
        lignes.ajouter("ouv", recevoir);
        QVERIFY(recus.isEmpty());
        // Completes "ouvrir a", passes an empty line, delivers "bloquer" and leaves "depa" waiting
        // for the next piece.
        lignes.ajouter("rir a\n\nbloquer\ndepa", recevoir);
        lignes.ajouter("rt b\n", recevoir);
        lignes.ajouter("depart " + QByteArray(20, 'x'), recevoir);  // too long, no end yet
        // The unfinished line already holds 7 + 20 = 27 bytes against a limit of 16. These y's
        // still belong to it, so dropping must last until the newline; "fermee" then reads
        // normally.
        lignes.ajouter(QByteArray(20, 'y') + "\nfermee\n", recevoir);
        QCOMPARE(recus, (QList<lien::Message>{
                            {"ouvrir", "a"}, {"bloquer", ""}, {"depart", "b"}, {"fermee", ""}}));
    }
};

QTEST_GUILESS_MAIN(TestWebLien)
#include "tst_web_lien.moc"
