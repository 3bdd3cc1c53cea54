// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game's side of the web window, with a stand-in web program: the link starts one
// program and passes the starting address on its input only, the game's question box
// blocks the window, the program's answers are kept, and a Yes to the quit ends it.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "board/board_window.h"
#include "common/translations.h"
#include "tests/fakes.h"

using namespace velistra::board;
using velistra::test::FakeSounds;

class TestBoardWeb : public QObject {
    Q_OBJECT

    FakeSounds sons;
    QTemporaryDir dossier;
    QString journal;
    std::unique_ptr<BoardWindow> fenetre;
    int sorties = 0;

    QStringList lignes() {
        QFile f(journal);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    QStringList sansDemarrages() {
        QStringList l = lignes();
        l.removeIf([](const QString& s) {
            return s.startsWith("demarre") || s.startsWith("fin") || s.startsWith("echelle");
        });
        return l;
    }
    int demarrages() {
        int n = 0;
        for (const QString& s : lignes()) n += s.startsWith("demarre");
        return n;
    }
    void lien() { QTest::mouseClick(fenetre->element("Label15"), Qt::LeftButton); }
    // Answers the next question box with `bouton`.
    void repondre(QMessageBox::StandardButton bouton) {
        QTimer::singleShot(0, this, [this, bouton] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return repondre(bouton);
            box->button(bouton)->click();
        });
    }

  private slots:
    void initTestCase() { QVERIFY(dossier.isValid()); }

    void init() {
        journal = dossier.filePath(QString::number(QDateTime::currentMSecsSinceEpoch()));
        qputenv("FAUX_WEB_JOURNAL", journal.toLocal8Bit());
        qunsetenv("FAUX_WEB_REPONSE");
        sorties = 0;
        fenetre = std::make_unique<BoardWindow>(&sons);
        fenetre->platform().setTimeScale(0);
        fenetre->setExit([this] { ++sorties; });
        fenetre->webLink().setProgram(QFINDTESTDATA("data/faux_web.sh"));
        fenetre->show();
        QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
    }
    void cleanup() { fenetre.reset(); }

    // Two clicks: one program, started with no argument, told twice to open.
    void linkStartsOneProgram() {
        lien();
        lien();
        QTRY_COMPARE(sansDemarrages(), (QStringList{"ouvrir", "ouvrir"}));
        QCOMPARE(demarrages(), 1);
        QVERIFY(lignes().first().endsWith("avec 0 arguments"));
        QVERIFY(fenetre->webLink().startingAddress().isEmpty());
    }

    // The program is told the board's factor before the window opens, and again at each
    // change of the player's, open or not; the next program starts at the new one.
    // Starts below the fit (1 on the 800 x 600 offscreen screen), so that Ctrl + may grow.
    void scaleGoesToTheWebWindow() {
        fenetre->setScale(0.8);
        lien();
        QTRY_COMPARE(lignes().mid(1), (QStringList{"echelle 0.8", "ouvrir"}));
        QTest::keyClick(fenetre.get(), Qt::Key_Plus, Qt::ControlModifier);
        QTest::keyClick(fenetre.get(), Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(fenetre.get(), Qt::Key_Minus, Qt::ControlModifier);
        QTRY_COMPARE(lignes().mid(3), (QStringList{"echelle 0.9", "echelle 0.8", "echelle 0.7"}));
        // The factor in force again: nothing is said (the "ouvrir" comes after all else).
        fenetre->setScale(0.7);
        lien();
        QTRY_COMPARE(lignes().mid(6), (QStringList{"ouvrir"}));
        fenetre->webLink().process()->kill();
        QTRY_VERIFY(!fenetre->webLink().process());
        lien();
        QTRY_COMPARE(lignes().mid(8), (QStringList{"echelle 0.7", "ouvrir"}));
        fenetre->setScale(1);
    }

    // The question box blocks the window while it is open, whatever the answer.
    void questionBoxBlocksTheWindow() {
        lien();
        repondre(QMessageBox::No);
        QVERIFY(!fenetre->platform().Confirmer("titre", "question"));
        QTRY_COMPARE(sansDemarrages(), (QStringList{"ouvrir", "bloquer", "debloquer"}));
    }

    // "Voir" in the window sets the starting address; once the window is closed, the next
    // click starts a new program and passes it the address, line breaks and all.
    void startingAddressSurvivesTheWindow() {
        qputenv("FAUX_WEB_REPONSE", "depart http://a/\\\\nb \\n\\nligne inconnue\\nfermee\\n");
        lien();
        QTRY_COMPARE(fenetre->webLink().startingAddress(), "http://a/\nb ");
        QTRY_VERIFY(!fenetre->webLink().process());
        qunsetenv("FAUX_WEB_REPONSE");
        lien();
        QTRY_COMPARE(demarrages(), 2);
        QTRY_COMPARE(sansDemarrages().last(), "ouvrir http://a/\\nb ");
    }

    // A program that died, or could not start, is started again at the next click.
    void deadProgramIsStartedAgain() {
        lien();
        QTRY_COMPARE(demarrages(), 1);
        QProcess* p = fenetre->webLink().process();
        QVERIFY(p);
        p->kill();
        QTRY_VERIFY(!fenetre->webLink().process());
        lien();
        QTRY_COMPARE(demarrages(), 2);
    }

    // A program that cannot start, or ends before it is ready, is named to the player in
    // one OK box per click, and on the standard error; the game goes on.
    void failedStartTellsThePlayer_data() {
        QTest::addColumn<QString>("programme");
        QTest::addColumn<QByteArray>("echec");
        QTest::addColumn<QString>("texte");
        const QString debut = "La fenêtre web ne peut pas s'ouvrir : le programme ";
        QTest::newRow("absent") << "absent" << QByteArray() << debut + "absent est introuvable.";
        QTest::newRow("not executable") << "muet.sh" << QByteArray()
                                        << debut + "muet.sh ne peut pas être lancé.";
        QTest::newRow("ends at start") << "" << QByteArray("3")
                                       << debut + "faux_web.sh s'est arrêté au démarrage (code 3).";
        QTest::newRow("crashes at start")
            << "" << QByteArray("crash")
            << debut + "faux_web.sh s'est arrêté au démarrage (arrêt brutal).";
    }
    void failedStartTellsThePlayer() {
        QFETCH(QString, programme);
        QFETCH(QByteArray, echec);
        QFETCH(QString, texte);
        if (!programme.isEmpty()) {
            const QString chemin = dossier.filePath(programme);
            QFile f(chemin);  // a file that is there but cannot be run, for "muet.sh"
            if (programme == "muet.sh") QVERIFY(f.open(QIODevice::WriteOnly));
            fenetre->webLink().setProgram(chemin);
        }
        if (!echec.isEmpty()) qputenv("FAUX_WEB_ECHEC", echec);
        QStringList boites;
        QTimer repondeur;
        QObject::connect(&repondeur, &QTimer::timeout, this, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boites << box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        repondeur.start(10);
        for (int clic = 1; clic <= 2; ++clic) {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^the web window cannot open: "));
            lien();
            QTRY_COMPARE(boites.size(), clic);
            QTRY_VERIFY(!fenetre->webLink().process());
        }
        QTest::qWait(100);
        QCOMPARE(boites, QStringList(2, texte));
        qunsetenv("FAUX_WEB_ECHEC");
        QCOMPARE(sorties, 0);
    }

    // A Yes to the quit question ends the web program at once, then the game; a No leaves
    // it running.
    void quitEndsTheWebProgram() {
        lien();
        QTRY_COMPARE(demarrages(), 1);
        QPointer<QProcess> p = fenetre->webLink().process();
        repondre(QMessageBox::No);
        QTest::mouseClick(fenetre->element("Bouton_Quitter"), Qt::LeftButton);
        QCOMPARE(sorties, 0);
        QCOMPARE(p->state(), QProcess::Running);

        repondre(QMessageBox::Yes);
        QTest::mouseClick(fenetre->element("Bouton_Quitter"), Qt::LeftButton);
        QCOMPARE(sorties, 1);
        QTRY_VERIFY(!p || p->state() == QProcess::NotRunning);
        QVERIFY(lignes().filter(QRegularExpression("^fin")).isEmpty());  // killed, not ended
    }

    // Last, as it turns this process French: Qt's own texts follow the system's language.
    void questionBoxSpeaksTheSystemsLanguage() {
        QVERIFY(velistra::common::loadQtTranslations(QLocale(QLocale::French, QLocale::France)));
        QMessageBox box(QMessageBox::Question, "t", "q", QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), "&Oui");
        QCOMPARE(box.button(QMessageBox::No)->text(), "&Non");
    }
};

QTEST_MAIN(TestBoardWeb)
#include "tst_board_web.moc"
