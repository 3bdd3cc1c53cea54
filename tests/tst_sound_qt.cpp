// The sounds over the real media player, with a short silent WAV bundled as
// :/sons/court.wav. CMake points the backend at a null audio sink.
#include <QMediaPlayer>
#include <QSignalSpy>
#include <QtTest>

#include "sons_qt.h"

using namespace velistra;

namespace {

// Collects whatever Qt logs while it lives.
class Messages {
  public:
    Messages() { precedent_ = qInstallMessageHandler(&Messages::Noter); }
    ~Messages() { qInstallMessageHandler(precedent_); }
    static inline QStringList textes;

  private:
    static void Noter(QtMsgType, const QMessageLogContext&, const QString& texte) {
        textes << texte;
    }
    QtMessageHandler precedent_;
};

}  // namespace

class TestSonsQt : public QObject {
    Q_OBJECT

  private slots:
    // Building the sounds starts Timer1 but not the media backend, which is slow to start.
    void construction_starts_timer1_only();
    // Every sound, queued or at once, ends with exactly one completion and the queue
    // waits again; a missing file is passed over silently and still completes.
    void sounds_end_with_one_completion_each_data();
    void sounds_end_with_one_completion_each();
    // Quitting stops the sound playing, reports no end for it and stops the queue.
    void fermer_stops_player_and_queue();
};

void TestSonsQt::construction_starts_timer1_only() {
    SonsQt sons;
    QVERIFY(sons.Timer1_Enabled());
    QVERIFY(!sons.findChild<QMediaPlayer*>());
}

void TestSonsQt::sounds_end_with_one_completion_each_data() {
    QTest::addColumn<QStringList>("noms");
    QTest::addColumn<bool>("en_file");
    QTest::addColumn<bool>("joue");  // the player has played a file to its end
    QTest::newRow("queued file") << QStringList{"court.wav"} << true << true;
    QTest::newRow("two queued files") << QStringList{"court.wav", "court.wav"} << true << true;
    QTest::newRow("missing file then file")
        << QStringList{"absent.wav", "court.wav"} << true << true;
    QTest::newRow("file at once") << QStringList{"court.wav"} << false << true;
    QTest::newRow("queued missing file") << QStringList{"absent.wav"} << true << false;
    QTest::newRow("missing file at once") << QStringList{"absent.wav"} << false << false;
}

void TestSonsQt::sounds_end_with_one_completion_each() {
    QFETCH(QStringList, noms);
    QFETCH(bool, en_file);
    QFETCH(bool, joue);
    SonsQt sons;
    QSignalSpy fin(&sons, &SonsQt::Son_Fini);
    Messages::textes.clear();
    {
        Messages messages;
        for (const QString& nom : noms) {
            if (en_file)
                sons.Ajouter_Son(nom.toStdString());
            else
                sons.Jouer_Son(nom.toStdString());
        }
        while (fin.count() < noms.size() && fin.wait(5000)) {
        }
        QCOMPARE(fin.count(), noms.size());
        QVERIFY(!fin.wait(300));  // a second report would come within this
    }
    QVERIFY(sons.Timer1_Enabled());
    QCOMPARE(sons.File().Noms()[0], std::string());

    auto* player = sons.findChild<QMediaPlayer*>();
    if (joue) {
        QVERIFY(player);
        QCOMPARE(player->mediaStatus(), QMediaPlayer::EndOfMedia);
        QCOMPARE(player->error(), QMediaPlayer::NoError);
    } else {
        QVERIFY(!player);
        QCOMPARE(Messages::textes, QStringList());
    }
}

void TestSonsQt::fermer_stops_player_and_queue() {
    SonsQt sons;
    QSignalSpy fin(&sons, &SonsQt::Son_Fini);
    sons.Jouer_Son("court.wav");
    QMediaPlayer* player = nullptr;
    QTRY_VERIFY((player = sons.findChild<QMediaPlayer*>()) &&
                player->playbackState() == QMediaPlayer::PlayingState);

    sons.Fermer();
    QCOMPARE(player->playbackState(), QMediaPlayer::StoppedState);
    QVERIFY(!sons.Timer1_Enabled());
    QVERIFY(!fin.wait(400));  // longer than the sound
}

QTEST_GUILESS_MAIN(TestSonsQt)
#include "tst_sound_qt.moc"
