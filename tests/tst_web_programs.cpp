// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game and the web program together, as a player uses them, on an X server of the
// test's own: one web window for two clicks, a new one after its program died, the
// starting address kept by the game, the end of both on a Yes to the quit question, and
// the web program's end when the game dies.
#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>

#include "common/scale.h"
#include "rules/layout.h"
#include "tests/http_local.h"
#include "tests/x11_windows.h"

using velistra::test::XScreen;
using velistra::test::X11Window;
using velistra::test::HttpLocal;

namespace {

constexpr int Attente = 30000;  // ms: two Qt programs and Chromium on a busy 2-core machine

// The centre of a board element on the screen: the board fills the screen from its corner.
QPoint centre(const char* nom) {
    const velistra::Point_Twips p = velistra::Centre_Dans_Form1(nom);
    return {p.X / velistra::common::Scale::TwipsPerPixel, p.Y / velistra::common::Scale::TwipsPerPixel};
}

// Ended, or a zombie nobody reaps: either way it runs no more.
bool fini(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray s = stat.readAll();
    return s.mid(s.lastIndexOf(')') + 2, 1) == "Z";
}

qint64 parentPid(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray s = stat.readAll();
    return s.mid(s.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
}

// Every living process under `pid`.
QList<qint64> descendants(qint64 pid) {
    QList<qint64> tous;
    for (const QString& n : QDir("/proc").entryList(QDir::Dirs)) {
        bool nombre = false;
        const qint64 p = n.toLongLong(&nombre);
        if (!nombre || fini(p)) continue;
        for (qint64 q = parentPid(p); q > 1; q = parentPid(q))
            if (q == pid) {
                tous << p;
                break;
            }
    }
    return tous;
}

// The pipes ("pipe:[inode]") among a process's descriptors, its standard three or not.
QSet<QString> pipes(qint64 pid, bool standard = true) {
    QSet<QString> tous;
    std::error_code e;
    for (const auto& d : std::filesystem::directory_iterator(
             QStringLiteral("/proc/%1/fd").arg(pid).toStdString(), e)) {
        if (!standard && std::stoi(d.path().filename().string()) <= 2) continue;
        const QString cible = QString::fromStdString(std::filesystem::read_symlink(d.path(), e).string());
        if (cible.startsWith(QLatin1String("pipe:"))) tous << cible;
    }
    return tous;
}

long rssKio(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& l : status.readAll().split('\n'))
        if (l.startsWith("VmRSS:")) return l.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

}  // namespace

class TestWebPrograms : public QObject {
    Q_OBJECT

    QTemporaryDir dossier;
    QProcess xvfb;
    std::unique_ptr<XScreen> ecran;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    std::unique_ptr<QProcess> jeu;

    QString xdo(const QStringList& arguments) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start("xdotool", arguments);
        p.waitForFinished(10000);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    QList<X11Window> fenetres(const QString& classe) { return ecran->fenetres(classe); }
    QList<X11Window> fenetresWeb() { return fenetres("velistra-web"); }
    qint64 pidWeb() {
        const QList<X11Window> f = fenetresWeb();
        return f.size() == 1 ? f.first().pid : 0;
    }
    QString titreWeb() {
        const QList<X11Window> f = fenetresWeb();
        return f.size() == 1 ? f.first().titre : QString();
    }
    // From elsewhere, so that the window sees the pointer come before the click.
    void cliquer(QPoint p) {
        xdo({"mousemove", "--sync", "1", "1"});
        xdo({"mousemove", "--sync", QString::number(p.x()), QString::number(p.y()), "click", "1"});
    }
    void lien() { cliquer(centre("Label15")); }

  private slots:
    void initTestCase() {
        QVERIFY(dossier.isValid());
        QVERIFY2(!QStandardPaths::findExecutable("Xvfb").isEmpty(), "Xvfb is missing");
        QVERIFY2(!QStandardPaths::findExecutable("xdotool").isEmpty(), "xdotool is missing");
        // Xvfb picks a free display and writes its number on our pipe.
        xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp",
                            "-noreset"});
        QVERIFY(xvfb.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(xvfb.canReadLine(), Attente);
        const QString nom = ":" + QString::fromLatin1(xvfb.readLine()).trimmed();
        QFile::setPermissions(dossier.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert("DISPLAY", nom);
        ecran = std::make_unique<XScreen>(nom.toLocal8Bit());
        QVERIFY(ecran->ouvert());
        env.insert("QT_QPA_PLATFORM", "xcb");
        // The board at the layout's own size, where centre() finds its elements; the game
        // would start at the screen's fit.
        env.insert("VELISTRA_ECHELLE", "1");
        env.insert("XDG_RUNTIME_DIR", dossier.path());
        env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
        env.insert("LANG", "fr_FR.UTF-8");
        env.insert("LANGUAGE", "fr");
        env.remove("LC_ALL");
        env.remove("LC_MESSAGES");
    }
    void cleanupTestCase() {
        ecran.reset();
        xvfb.terminate();
        xvfb.waitForFinished();
    }

    void init() {
        jeu = std::make_unique<QProcess>();
        jeu->setProcessEnvironment(env);
        jeu->setProcessChannelMode(QProcess::ForwardedChannels);
        // The build's game, or an installed one.
        jeu->start(qEnvironmentVariable("VELISTRA_JEU", QStringLiteral(VELISTRA_JEU)), {});
        QVERIFY(jeu->waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(fenetres("velistra").size(), 1, Attente);
    }
    void cleanup() {
        const QList<qint64> restes = descendants(jeu->processId());
        jeu->kill();
        jeu->waitForFinished();
        for (qint64 p : restes) ::kill(static_cast<pid_t>(p), SIGKILL);
        QTRY_VERIFY_WITH_TIMEOUT(fenetresWeb().isEmpty(), Attente);
    }

    // Two clicks show one web window, of one program; the game grows by little.
    void twoClicksShowOneWindow() {
        QTest::qWait(1000);  // the game settles before its memory is read
        const long avant = rssKio(jeu->processId());
        lien();
        lien();
        QTRY_COMPARE_WITH_TIMEOUT(fenetresWeb().size(), 1, Attente);
        const qint64 web = pidWeb();
        QVERIFY(web > 0);
        QCOMPARE(parentPid(web), jeu->processId());
        lien();
        QTest::qWait(1500);  // room for a wrong second window to show
        QCOMPARE(fenetresWeb().size(), 1);
        QCOMPARE(pidWeb(), web);
        const long apres = rssKio(jeu->processId());
        qInfo("the game's resident memory grew by %ld KiB", apres - avant);
        QVERIFY2(apres - avant < 4 * 1024,
                 qPrintable(QStringLiteral("the game grew by %1 KiB").arg(apres - avant)));
    }

    // When the web program dies, the next click opens a new window.
    void deadProgramIsReplaced() {
        lien();
        QTRY_COMPARE_WITH_TIMEOUT(fenetresWeb().size(), 1, Attente);
        const qint64 ancien = pidWeb();
        ::kill(static_cast<pid_t>(ancien), SIGKILL);
        QTRY_VERIFY_WITH_TIMEOUT(fenetresWeb().isEmpty(), Attente);
        lien();
        QTRY_COMPARE_WITH_TIMEOUT(fenetresWeb().size(), 1, Attente);
        QVERIFY(pidWeb() != ancien);
    }

    // "Voir" gives the game the address; the next web program opens at it.
    void voirAddressOutlivesTheProgram() {
        HttpLocal http;
        QVERIFY(http.ecouter());
        http.page("/un", "Page Un");
        lien();
        QTRY_COMPARE_WITH_TIMEOUT(fenetresWeb().size(), 1, Attente);
        QTRY_COMPARE_WITH_TIMEOUT(titreWeb(), "velistra : le site 100% multimédia !", Attente);
        const X11Window f = fenetresWeb().first();
        xdo({"windowfocus", "--sync", QString::number(f.id)});
        cliquer({f.x + 100, f.y + 10});
        xdo({"key", "ctrl+a"});
        xdo({"type", "--delay", "5", http.adresse("/un")});
        cliquer({f.x + f.largeur - 18, f.y + 21 + 4 * 30 + 15});  // "Voir"
        QTRY_COMPARE_WITH_TIMEOUT(titreWeb(), "Page Un", Attente);

        ::kill(static_cast<pid_t>(pidWeb()), SIGKILL);
        QTRY_VERIFY_WITH_TIMEOUT(fenetresWeb().isEmpty(), Attente);
        lien();
        QTRY_COMPARE_WITH_TIMEOUT(fenetresWeb().size(), 1, Attente);
        QTRY_COMPARE_WITH_TIMEOUT(titreWeb(), "Page Un", Attente);
    }

    // The open web window follows the board's factor when the player changes it: a tenth
    // up, then back to the fit of the screen (1280x800: 4/3).
    void webWindowFollowsTheBoardsScale() {
        lien();
        QTRY_COMPARE_WITH_TIMEOUT(fenetresWeb().size(), 1, Attente);
        QTRY_COMPARE_WITH_TIMEOUT(titreWeb(), "velistra : le site 100% multimédia !", Attente);
        const X11Window un = fenetresWeb().first();
        const auto a = [&](double f) {
            const X11Window w = fenetresWeb().value(0);
            return std::abs(w.largeur - un.largeur * f) <= 2 &&
                   std::abs(w.hauteur - un.hauteur * f) <= 2;
        };
        const QString plateau = QString::number(fenetres("velistra").first().id);
        xdo({"windowfocus", "--sync", plateau, "key", "ctrl+equal"});
        QTRY_VERIFY_WITH_TIMEOUT(a(1.1), Attente);
        xdo({"windowfocus", "--sync", plateau, "key", "ctrl+0"});
        QTRY_VERIFY_WITH_TIMEOUT(a(4.0 / 3), Attente);
        QCOMPARE(fenetresWeb().first().pid, un.pid);
    }

    // A Yes ("Oui", the system's language) to the quit question ends the web program and
    // its helpers, and the game with status 0; the question's title is exactly its own.
    void quitYesEndsBoth() {
        lien();
        QTRY_COMPARE_WITH_TIMEOUT(fenetresWeb().size(), 1, Attente);
        const qint64 web = pidWeb();
        QTRY_VERIFY_WITH_TIMEOUT(!descendants(web).isEmpty(), Attente);
        const QList<qint64> aides = descendants(web);

        cliquer(centre("Bouton_Quitter"));
        const auto boite = [this] {
            for (const X11Window& f : fenetres("velistra"))
                if (f.titre.contains("Démonstration")) return f;
            return X11Window{};
        };
        QTRY_VERIFY_WITH_TIMEOUT(boite().id, Attente);
        QCOMPARE(boite().titre, "- Démonstration gratuite - velistra -");
        xdo({"windowfocus", "--sync", QString::number(boite().id), "key", "o"});
        QVERIFY(jeu->waitForFinished(Attente));
        QCOMPARE(jeu->exitStatus(), QProcess::NormalExit);
        QCOMPARE(jeu->exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(fini(web), Attente);
        for (qint64 p : aides) QTRY_VERIFY_WITH_TIMEOUT(fini(p), Attente);
    }

    // Closing the web window ends its program, though the game made it the board's dialog
    // (a window with a parent is not the last window for Qt). Twenty times over: no web
    // program is left, and the game keeps nothing of them.
    void closingTheWindowEndsItsProgram() {
        QTest::qWait(1000);  // the game settles before its memory is read
        const long avant = rssKio(jeu->processId());
        for (int i = 0; i < 20; ++i) {
            lien();
            QTRY_COMPARE_WITH_TIMEOUT(fenetresWeb().size(), 1, Attente);
            const qint64 web = pidWeb();
            QCOMPARE(parentPid(web), jeu->processId());
            ecran->fermer(fenetresWeb().first().id);
            QTRY_VERIFY_WITH_TIMEOUT(fenetresWeb().isEmpty(), Attente);
            QTRY_VERIFY2_WITH_TIMEOUT(fini(web), qPrintable(QStringLiteral("window %1").arg(i)), Attente);
        }
        QTRY_VERIFY_WITH_TIMEOUT(descendants(jeu->processId()).isEmpty(), Attente);
        const long apres = rssKio(jeu->processId());
        qInfo("the game's resident memory: %ld KiB before, %ld KiB after 20 web windows", avant, apres);
    }

    // When the game dies, the web program ends by itself.
    void webProgramEndsWithTheGame() {
        lien();
        QTRY_COMPARE_WITH_TIMEOUT(fenetresWeb().size(), 1, Attente);
        const qint64 web = pidWeb();
        jeu->kill();
        jeu->waitForFinished();
        QTRY_VERIFY_WITH_TIMEOUT(fini(web), Attente);
    }

    // The lines travel on the pipes the game gave the web program, and none of the
    // browser's helpers holds one: nothing they print reaches the game as a line.
    void helpersHoldNoPipeToTheGame() {
        QProcess web;
        web.setProcessEnvironment(env);
        web.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        web.start(VELISTRA_WEB, {});
        QVERIFY(web.waitForStarted());
        web.write("ouvrir\n");
        QTRY_COMPARE_WITH_TIMEOUT(fenetresWeb().size(), 1, Attente);
        QTRY_COMPARE_WITH_TIMEOUT(titreWeb(), "velistra : le site 100% multimédia !", Attente);
        QTRY_VERIFY_WITH_TIMEOUT(descendants(web.processId()).size() >= 2, Attente);
        // Only the program's own line comes on the pipe, nothing of its helpers'.
        QTest::qWait(500);
        QCOMPARE(web.readAllStandardOutput(), QByteArray("prete\n"));

        // This test's own pipes, but those of its standard descriptors: the web program's
        // two to the game and Xvfb's.
        const QSet<QString> duJeu = pipes(QCoreApplication::applicationPid(), false);
        QVERIFY(pipes(web.processId()).intersects(duJeu));
        for (qint64 aide : descendants(web.processId())) {
            const QSet<QString> tenus = pipes(aide) & duJeu;
            QVERIFY2(tenus.isEmpty(), qPrintable(QStringLiteral("helper %1 holds %2")
                                                     .arg(aide)
                                                     .arg(QStringList(tenus.values()).join(' '))));
        }
        web.closeWriteChannel();
        QVERIFY(web.waitForFinished(Attente));
        QCOMPARE(web.exitCode(), 0);
    }

    // The page shows in the view on an X server whose GL is drawn by the processor: a red
    // page is red on the screen once it has loaded. How long that takes is told.
    void pageShowsOnTheScreen() {
        HttpLocal http;
        QVERIFY(http.ecouter());
        http.html("/rouge", "<!DOCTYPE html><html><head><title>Rouge</title></head>"
                            "<body style=\"background: #ff0000\"></body></html>");
        QProcess web;
        web.setProcessEnvironment(env);
        web.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        web.start(VELISTRA_WEB, {});
        QVERIFY(web.waitForStarted());
        QElapsedTimer ouverture;
        ouverture.start();
        web.write("ouvrir " + http.adresse("/rouge").toUtf8() + "\n");
        QTRY_COMPARE_WITH_TIMEOUT(titreWeb(), "Rouge", Attente);
        const qint64 titre = ouverture.elapsed();
        const X11Window f = fenetresWeb().first();
        // Inside the page view: left of the toolbar, below the address box.
        const QPoint dedans(f.x + f.largeur / 3, f.y + f.hauteur * 2 / 3);
        QTRY_COMPARE_WITH_TIMEOUT(ecran->couleur(dedans.x(), dedans.y()), 0xFF0000ul, Attente);
        qInfo("title after %lld ms, red on the screen after %lld ms", titre, ouverture.elapsed());
        web.closeWriteChannel();
        QVERIFY(web.waitForFinished(Attente));
    }

    // The web window stands over a window of the program that started it only, the first
    // one it is given: not the root window, not the board of another program, not an id
    // cut to its X11 part, not a second one. The lines refused, it goes on.
    void parentOnlyFromTheProgramThatStartedIt() {
        const unsigned long a = ecran->creer(), b = ecran->creer();
        const unsigned long plateau = fenetres("velistra").value(0).id;  // the game's
        QVERIFY(plateau);
        QProcess web;
        web.setProcessEnvironment(env);
        web.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        web.start(VELISTRA_WEB, {});
        QVERIFY(web.waitForStarted());
        for (const QByteArray& id :
             {QByteArray::number(ecran->racine()), QByteArray::number(plateau),
              QByteArray::number((1ull << 32) | a), QByteArray("1e3"), QByteArray::number(a),
              QByteArray::number(b)})
            web.write("parent " + id + "\n");
        web.write("ouvrir\n");
        QTRY_COMPARE_WITH_TIMEOUT(fenetresWeb().size(), 1, Attente);
        QCOMPARE(ecran->dialogueDe(fenetresWeb().first().id), a);
        QCOMPARE(web.state(), QProcess::Running);
        web.closeWriteChannel();
        QVERIFY(web.waitForFinished(Attente));
        QCOMPARE(web.exitCode(), 0);
    }

    // Started by root with the sandbox on, the browser cannot run: the window opens all
    // the same, says why, and the program ends normally when the game's input closes.
    void rootWithSandboxStillOpensTheWindow() {
        if (geteuid() != 0) QSKIP("only root is refused by the browser");
        QProcess web;
        QProcessEnvironment e = env;
        e.remove("QTWEBENGINE_DISABLE_SANDBOX");
        web.setProcessEnvironment(e);
        web.start(VELISTRA_WEB, {});
        QVERIFY(web.waitForStarted());
        web.write("ouvrir\n");
        QTRY_COMPARE_WITH_TIMEOUT(fenetresWeb().size(), 1, Attente);
        QCOMPARE(titreWeb(), "velistra : le site 100% multimédia !");
        QVERIFY(web.state() == QProcess::Running);
        web.closeWriteChannel();
        QVERIFY(web.waitForFinished(Attente));
        QCOMPARE(web.exitStatus(), QProcess::NormalExit);
        QCOMPARE(web.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestWebPrograms)
#include "tst_web_programs.moc"
