// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game under a real window manager, not a bare X server: GNOME's (mutter, as the X11
// window and compositing manager of an Xvfb server) or weston with XWayland (its X11
// backend in an Xvfb server, which gives it a pointer and a keyboard to be driven by).
// The compositor is named by VELISTRA_COMPOSITEUR. The board must be listed, full screen,
// kept off the task bar with the normal type; the quit question must open over it and
// answer; the web window must open in front, a dialog of the board, and the board must
// come back when it closes.
#include <signal.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include "common/scale.h"
#include "rules/layout.h"

// After Qt: Xlib's macros would break Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr int Attente = 30000;  // ms: a compositor, two Qt programs and Chromium on 2 cores
const QString Titre_Plateau = QStringLiteral("Velistra multimédia");
const QString Titre_Quitter = QStringLiteral("- Démonstration gratuite - velistra -");

// The centre of a board element on the screen: the board fills the screen from its corner.
QPoint centre(const char* nom) {
    const velistra::Point_Twips p = velistra::Centre_Dans_Form1(nom);
    return {p.X / velistra::common::Scale::TwipsPerPixel, p.Y / velistra::common::Scale::TwipsPerPixel};
}

QList<qint64> enfants(qint64 pid) {
    QList<qint64> tous;
    for (const QString& n : QDir("/proc").entryList(QDir::Dirs)) {
        QFile stat("/proc/" + n + "/stat");
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray s = stat.readAll();
        if (s.mid(s.lastIndexOf(')') + 2).split(' ').value(1).toLongLong() == pid)
            tous << n.toLongLong();
    }
    return tous;
}

// Ends a process and everything it started.
void finir(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    std::function<void(qint64)> tuer = [&](qint64 pid) {
        for (qint64 e : enfants(pid)) tuer(e);
        ::kill(static_cast<pid_t>(pid), SIGTERM);
    };
    tuer(p.processId());
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished();
    }
}

struct TopWindow {
    Window id = 0;
    QString titre;
    QString classe;
    QRect cadre;  // on the screen, the manager's frame included when it has one
    QSize interieur;  // the window's own size
};

// The game's X server, as the window manager left it.
class XServer {
  public:
    explicit XServer(const QByteArray& nom) : dpy_(XOpenDisplay(nom.constData())) {
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~XServer() {
        if (dpy_) XCloseDisplay(dpy_);
    }
    bool ouvert() const { return dpy_; }

    Atom atome(const char* nom) { return XInternAtom(dpy_, nom, False); }

    QList<unsigned long> valeurs(Window w, const char* nom, Atom type) {
        QList<unsigned long> l;
        Atom recu;
        int format;
        unsigned long n, reste;
        unsigned char* d = nullptr;
        if (XGetWindowProperty(dpy_, w, atome(nom), 0, 1024, False, type, &recu, &format, &n,
                               &reste, &d) == Success &&
            d) {
            if (format == 32)
                for (unsigned long i = 0; i < n; ++i) l << reinterpret_cast<unsigned long*>(d)[i];
            XFree(d);
        }
        return l;
    }
    QList<unsigned long> atomes(Window w, const char* nom) { return valeurs(w, nom, XA_ATOM); }
    QStringList noms(const QList<unsigned long>& atomes) {
        QStringList l;
        for (unsigned long a : atomes) {
            char* n = XGetAtomName(dpy_, a);
            if (n) l << QString::fromLatin1(n);
            if (n) XFree(n);
        }
        return l;
    }
    Window racine() { return DefaultRootWindow(dpy_); }
    Window active() { return valeurs(racine(), "_NET_ACTIVE_WINDOW", XA_WINDOW).value(0); }
    QList<unsigned long> clients() { return valeurs(racine(), "_NET_CLIENT_LIST", XA_WINDOW); }
    bool listeDesClients() { return atomes(racine(), "_NET_SUPPORTED").contains(atome("_NET_CLIENT_LIST")); }

    // Every mapped window of a program, found under whatever frames the manager added.
    QList<TopWindow> fenetres(const QString& classe) {
        QList<TopWindow> l;
        parcourir(racine(), classe, l);
        return l;
    }
    TopWindow fenetre(const QString& classe, const QString& titre) {
        for (const TopWindow& f : fenetres(classe))
            if (f.titre == titre) return f;
        return {};
    }
    Window transitoirePour(Window w) {
        Window parent = 0;
        return XGetTransientForHint(dpy_, w, &parent) ? parent : 0;
    }
    // The ancestor of `w` that is a child of the root: what the manager stacks.
    Window sommet(Window w) {
        for (;;) {
            Window r, parent, *e = nullptr;
            unsigned int n = 0;
            if (!XQueryTree(dpy_, w, &r, &parent, &e, &n)) return 0;
            if (e) XFree(e);
            if (parent == r) return w;
            w = parent;
        }
    }
    // Whether `haut` is stacked above `bas`.
    bool dessus(Window haut, Window bas) {
        Window r, p, *e = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(dpy_, racine(), &r, &p, &e, &n)) return false;
        const Window a = sommet(haut), b = sommet(bas);
        int ia = -1, ib = -1;
        for (unsigned int i = 0; i < n; ++i) {
            if (e[i] == a) ia = static_cast<int>(i);
            if (e[i] == b) ib = static_cast<int>(i);
        }
        if (e) XFree(e);
        return ia > ib && ib >= 0;
    }
    // What the manager sends at a click on the frame's close button.
    void fermer(Window w) {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = atome("WM_PROTOCOLS");
        e.xclient.format = 32;
        e.xclient.data.l[0] = static_cast<long>(atome("WM_DELETE_WINDOW"));
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(dpy_, w, False, NoEventMask, &e);
        XFlush(dpy_);
    }

  private:
    void parcourir(Window w, const QString& classe, QList<TopWindow>& l) {
        Window r, p, *e = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(dpy_, w, &r, &p, &e, &n)) return;
        for (unsigned int i = 0; i < n; ++i) {
            XWindowAttributes a;
            if (!XGetWindowAttributes(dpy_, e[i], &a) || a.map_state != IsViewable) continue;
            XClassHint c;
            if (XGetClassHint(dpy_, e[i], &c)) {
                const QString nom = QString::fromLocal8Bit(c.res_name);
                XFree(c.res_name);
                XFree(c.res_class);
                if (nom == classe) l << decrire(e[i]);
                continue;
            }
            parcourir(e[i], classe, l);
        }
        if (e) XFree(e);
    }
    TopWindow decrire(Window w) {
        TopWindow f{w, {}, {}, {}, {}};
        Atom recu;
        int format;
        unsigned long n, reste;
        unsigned char* d = nullptr;
        if (XGetWindowProperty(dpy_, w, atome("_NET_WM_NAME"), 0, 1024, False,
                               atome("UTF8_STRING"), &recu, &format, &n, &reste, &d) == Success &&
            d) {
            f.titre = QString::fromUtf8(reinterpret_cast<char*>(d), static_cast<int>(n));
            XFree(d);
        }
        XWindowAttributes a;
        XGetWindowAttributes(dpy_, w, &a);
        int x = 0, y = 0;
        Window enfant;
        XTranslateCoordinates(dpy_, w, racine(), 0, 0, &x, &y, &enfant);
        const QList<unsigned long> bords = valeurs(w, "_NET_FRAME_EXTENTS", XA_CARDINAL);
        f.cadre = QRect(x, y, a.width, a.height);
        f.interieur = f.cadre.size();
        if (bords.size() == 4)
            f.cadre.adjust(-static_cast<int>(bords[0]), -static_cast<int>(bords[2]),
                           static_cast<int>(bords[1]), static_cast<int>(bords[3]));
        return f;
    }

    Display* dpy_;
};

}  // namespace

class TestDesktop : public QObject {
    Q_OBJECT

    QString compositeur = qEnvironmentVariable("VELISTRA_COMPOSITEUR", QStringLiteral("mutter"));
    QTemporaryDir dossier;
    QProcess xvfb, gestionnaire;
    QString ecranExterieur;  // where the pointer and the keys are sent
    std::unique_ptr<XServer> serveur;  // the game's X server
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    std::unique_ptr<QProcess> jeu;

    void xdo(const QStringList& arguments) {
        QProcess p;
        QProcessEnvironment e = env;
        e.insert("DISPLAY", ecranExterieur);
        p.setProcessEnvironment(e);
        p.start("xdotool", arguments);
        p.waitForFinished(10000);
    }
    // From elsewhere, so that the window sees the pointer come before the click.
    void cliquer(QPoint p) {
        xdo({"mousemove", "--sync", "1", "1"});
        xdo({"mousemove", "--sync", QString::number(p.x()), QString::number(p.y()), "click", "1"});
    }
    TopWindow plateau() { return serveur->fenetre("velistra", Titre_Plateau); }
    TopWindow boite() { return serveur->fenetre("velistra", Titre_Quitter); }
    TopWindow web() {
        const QList<TopWindow> l = serveur->fenetres("velistra-web");
        return l.size() == 1 ? l.first() : TopWindow{};
    }

    void demarrerJeu(const QProcessEnvironment& e) {
        jeu = std::make_unique<QProcess>();
        jeu->setProcessEnvironment(e);
        jeu->setProcessChannelMode(QProcess::ForwardedChannels);
        jeu->start(QStringLiteral(VELISTRA_JEU), {});
        QVERIFY(jeu->waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(plateau().id, Attente);
    }
    void startXvfb() {
        xvfb.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp",
                            "-noreset"});
        QVERIFY(xvfb.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(xvfb.canReadLine(), Attente);
        ecranExterieur = ":" + QString::fromLatin1(xvfb.readLine()).trimmed();
    }

  private slots:
    void initTestCase() {
        QVERIFY(dossier.isValid());
        for (const char* programme : {"Xvfb", "xdotool", "dbus-run-session"})
            QVERIFY2(!QStandardPaths::findExecutable(programme).isEmpty(), programme);
        QVERIFY2(compositeur == "mutter" || compositeur == "weston", qPrintable(compositeur));
        QVERIFY2(!QStandardPaths::findExecutable(compositeur).isEmpty(), qPrintable(compositeur));
        env.insert("XDG_RUNTIME_DIR", dossier.path());
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("QTWEBENGINE_DISABLE_SANDBOX", "1");
        env.insert("LANG", "fr_FR.UTF-8");
        env.insert("LANGUAGE", "fr");
        env.remove("LC_ALL");
        env.remove("LC_MESSAGES");
        env.remove("WAYLAND_DISPLAY");
        env.remove("XDG_CURRENT_DESKTOP");
        startXvfb();
        QProcessEnvironment e = env;
        e.insert("DISPLAY", ecranExterieur);
        gestionnaire.setProcessEnvironment(e);
        gestionnaire.setProcessChannelMode(QProcess::MergedChannels);
        QString ecranJeu = ecranExterieur;
        if (compositeur == "mutter") {
            gestionnaire.start("dbus-run-session",
                               {"--", "mutter", "--x11", "--replace", "--sm-disable"});
        } else {
            // XWayland's socket goes there; a fresh machine may not have the folder yet.
            if (::mkdir("/tmp/.X11-unix", 01777) == 0) ::chmod("/tmp/.X11-unix", 01777);
            gestionnaire.start("weston", {"--backend=x11-backend.so", "--width=1280",
                                          "--height=800", "--use-pixman", "--xwayland",
                                          "--socket=velistra-" + QString::number(getpid()),
                                          "--idle-time=0", "--no-config"});
            QByteArray journal;
            const QRegularExpression ecoute(QStringLiteral("xserver listening on display (:\\d+)"));
            QTRY_VERIFY_WITH_TIMEOUT(
                (journal += gestionnaire.readAll(), ecoute.match(QString::fromUtf8(journal)).hasMatch()),
                Attente);
            ecranJeu = ecoute.match(QString::fromUtf8(journal)).captured(1);
        }
        QVERIFY(gestionnaire.waitForStarted());
        env.insert("DISPLAY", ecranJeu);
        serveur = std::make_unique<XServer>(ecranJeu.toLocal8Bit());
        QVERIFY(serveur->ouvert());
        // The manager is there once it names its supporting window.
        QTRY_VERIFY_WITH_TIMEOUT(
            !serveur->valeurs(serveur->racine(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).isEmpty(),
            Attente);
    }
    void cleanupTestCase() {
        serveur.reset();
        finir(gestionnaire);
        qInfo("%s", gestionnaire.readAll().right(2000).constData());
        xvfb.terminate();
        xvfb.waitForFinished();
    }
    void init() { demarrerJeu(env); }
    void cleanup() {
        if (jeu) finir(*jeu);
        QTRY_VERIFY_WITH_TIMEOUT(serveur->fenetres("velistra-web").isEmpty(), Attente);
    }

    // The manager took the board: full screen at the corner, of the normal type; GNOME's
    // lists it and keeps it off the task bar (weston knows neither list nor task bar).
    void boardListedAndFullScreen() {
        const TopWindow f = plateau();
        QTRY_VERIFY_WITH_TIMEOUT(serveur->noms(serveur->atomes(plateau().id, "_NET_WM_STATE"))
                                     .contains("_NET_WM_STATE_FULLSCREEN"),
                                 Attente);
        QTRY_COMPARE_WITH_TIMEOUT(plateau().cadre, QRect(0, 0, 1280, 800), Attente);
        const QStringList types = serveur->noms(serveur->atomes(f.id, "_NET_WM_WINDOW_TYPE"));
        QVERIFY2(types.contains("_NET_WM_WINDOW_TYPE_NORMAL"), qPrintable(types.join(' ')));
        QVERIFY2(!types.contains("_NET_WM_WINDOW_TYPE_UTILITY"), qPrintable(types.join(' ')));
        // Managed: the manager set its state on the window.
        QVERIFY(!serveur->valeurs(f.id, "WM_STATE", serveur->atome("WM_STATE")).isEmpty());
        if (compositeur == "mutter") {
            QVERIFY(serveur->listeDesClients());
            QVERIFY(serveur->clients().contains(f.id));
            QVERIFY(serveur->noms(serveur->atomes(f.id, "_NET_WM_STATE"))
                        .contains("_NET_WM_STATE_SKIP_TASKBAR"));
            QTRY_COMPARE_WITH_TIMEOUT(serveur->active(), f.id, Attente);
        }
        const QStringList etats = serveur->noms(serveur->atomes(f.id, "_NET_WM_STATE"));
        qInfo("%s: _NET_WM_STATE %s, _NET_WM_WINDOW_TYPE %s", qPrintable(compositeur),
              qPrintable(etats.join(", ")), qPrintable(types.join(", ")));
    }

    // On GNOME the task bar state would take the board out of Alt+Tab and the overview:
    // there the board asks for no such state and is listed.
    void gnomeKeepsTheBoardInItsLists() {
        QVERIFY2(compositeur == "mutter", "the desktop named is GNOME: under its manager only");
        finir(*jeu);
        QProcessEnvironment e = env;
        e.insert("XDG_CURRENT_DESKTOP", "GNOME");
        demarrerJeu(e);
        const TopWindow f = plateau();
        QTRY_VERIFY_WITH_TIMEOUT(serveur->clients().contains(f.id), Attente);
        QTRY_VERIFY_WITH_TIMEOUT(serveur->noms(serveur->atomes(f.id, "_NET_WM_STATE"))
                                     .contains("_NET_WM_STATE_FULLSCREEN"),
                                 Attente);
        QVERIFY(!serveur->noms(serveur->atomes(f.id, "_NET_WM_STATE"))
                     .contains("_NET_WM_STATE_SKIP_TASKBAR"));
    }

    // The quit question stands over the board, centred; No keeps the game, Yes ends it.
    void quitQuestionOverTheBoard() {
        QTRY_COMPARE_WITH_TIMEOUT(plateau().cadre, QRect(0, 0, 1280, 800), Attente);
        for (const char* touche : {"n", "o"}) {
            cliquer(centre("Bouton_Quitter"));
            QTRY_VERIFY_WITH_TIMEOUT(boite().id, Attente);
            const TopWindow b = boite();
            QCOMPARE(serveur->transitoirePour(b.id), plateau().id);
            QVERIFY(serveur->dessus(b.id, plateau().id));
            // Centred across; down, within the frame's height of the centre. weston's shell
            // places every new window where it likes, ignoring the program's request.
            const QString ou = QStringLiteral("box at %1,%2 %3x%4")
                                   .arg(b.cadre.x())
                                   .arg(b.cadre.y())
                                   .arg(b.cadre.width())
                                   .arg(b.cadre.height());
            QVERIFY2(QRect(0, 0, 1280, 800).contains(b.cadre), qPrintable(ou));
            const QPoint ecart = b.cadre.center() - QRect(0, 0, 1280, 800).center();
            if (compositeur == "mutter")
                QVERIFY2(std::abs(ecart.x()) <= 2 && std::abs(ecart.y()) <= 40, qPrintable(ou));
            xdo({"mousemove", "--sync", QString::number(b.cadre.center().x()),
                 QString::number(b.cadre.center().y())});
            xdo({"key", touche});
            if (QByteArray(touche) == "n") {
                QTRY_VERIFY_WITH_TIMEOUT(!boite().id, Attente);
                QTest::qWait(500);
                QCOMPARE(jeu->state(), QProcess::Running);
            }
        }
        QVERIFY(jeu->waitForFinished(Attente));
        QCOMPARE(jeu->exitStatus(), QProcess::NormalExit);
        QCOMPARE(jeu->exitCode(), 0);
    }

    // The link opens the web window in front, a dialog of the board centred on it; once
    // the player closes it, the board is in front again, still full screen.
    void webWindowInFrontAndBoardBack() {
        const TopWindow p = plateau();
        QTRY_COMPARE_WITH_TIMEOUT(plateau().cadre, QRect(0, 0, 1280, 800), Attente);
        // Placed is not yet shown: under a loaded weston a click that came before the board
        // was given the focus went to the desktop behind it.
        QTRY_COMPARE_WITH_TIMEOUT(serveur->active(), p.id, Attente);
        cliquer(centre("Label15"));
        QTRY_VERIFY2_WITH_TIMEOUT(web().id,
                                  qPrintable(QStringLiteral("%1 web windows")
                                                 .arg(serveur->fenetres("velistra-web").size())),
                                  Attente);
        const TopWindow w = web();
        QCOMPARE(serveur->transitoirePour(w.id), p.id);
        QTRY_VERIFY_WITH_TIMEOUT(serveur->dessus(web().id, p.id), Attente);
        const QStringList types = serveur->noms(serveur->atomes(w.id, "_NET_WM_WINDOW_TYPE"));
        QVERIFY2(types.first() == "_NET_WM_WINDOW_TYPE_DIALOG", qPrintable(types.join(' ')));
        QTRY_COMPARE_WITH_TIMEOUT(serveur->active(), web().id, Attente);
        QVERIFY2(QRect(0, 0, 1280, 800).contains(web().cadre), "the web window is off the screen");
        if (compositeur == "mutter")
            QVERIFY2(std::abs(web().cadre.center().x() - 640) <= 2,
                     qPrintable(QString::number(web().cadre.center().x())));
        // The address bar and the toolbar's five buttons, under the manager's frame.
        QVERIFY2(web().interieur.height() >= 21 + 5 * 30,
                 qPrintable(QString::number(web().interieur.height())));

        serveur->fermer(web().id);
        QTRY_VERIFY_WITH_TIMEOUT(!web().id, Attente);
        QTRY_COMPARE_WITH_TIMEOUT(serveur->active(), p.id, Attente);
        QCOMPARE(plateau().cadre, QRect(0, 0, 1280, 800));
        QVERIFY(serveur->noms(serveur->atomes(p.id, "_NET_WM_STATE"))
                    .contains("_NET_WM_STATE_FULLSCREEN"));
        QCOMPARE(jeu->state(), QProcess::Running);
    }

    // On Wayland itself (weston's headless backend, Qt's wayland platform), as its
    // screenshots show: the board covers the whole output, the shell's panel included; the
    // web window's content keeps its size, the decoration drawn around it.
    void nativeWayland() {
        QVERIFY2(compositeur == "weston", "weston's screenshots only");
        QTemporaryDir ici;
        QVERIFY(ici.isValid());
        const QString socket = "velistra-wl-" + QString::number(getpid());
        QProcessEnvironment e = env;
        e.insert("XDG_RUNTIME_DIR", ici.path());
        e.remove("DISPLAY");
        QProcess wl;
        wl.setProcessEnvironment(e);
        wl.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        wl.setStandardOutputFile(QProcess::nullDevice());
        wl.start("weston", {"--backend=headless-backend.so", "--width=1280", "--height=800",
                            "--use-pixman", "--debug", "--socket=" + socket, "--idle-time=0",
                            "--no-config"});
        QVERIFY(wl.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(ici.filePath(socket)), Attente);
        e.insert("WAYLAND_DISPLAY", socket);
        e.insert("QT_QPA_PLATFORM", "wayland");
        const auto capture = [&] {
            QProcess p;
            p.setProcessEnvironment(e);
            p.setWorkingDirectory(ici.path());
            p.start("weston-screenshooter", {});
            p.waitForFinished(Attente);
            QImage image;
            for (const QString& f : QDir(ici.path()).entryList({"wayland-screenshot-*.png"})) {
                image.load(ici.filePath(f));
                QFile::remove(ici.filePath(f));
            }
            return image.convertToFormat(QImage::Format_RGB32);
        };

        // The web window: its blank page view as wide and high as the layout makes it in a
        // window of 5400 × 2655 twips (the window less the toolbar's 540 twips across, less
        // 415 down).
        QProcess web;
        web.setProcessEnvironment(e);
        web.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        web.start(VELISTRA_WEB, {});
        QVERIFY(web.waitForStarted());
        web.write("ouvrir\n");
        // The white block of at least 200 pixels across, as wide and high as it is.
        const auto page = [&] {
            const QImage i = capture();
            const QRgb blanc = qRgb(255, 255, 255);
            for (int y = 0; y < i.height(); ++y)
                for (int x = 0; x < i.width(); ++x) {
                    int n = 0;
                    while (x + n < i.width() && i.pixel(x + n, y) == blanc) ++n;
                    if (n >= 200) {
                        int h = 0;
                        while (y + h < i.height() && i.pixel(x + 5, y + h) == blanc) ++h;
                        return QSize(n, h);
                    }
                    x += n;
                }
            return QSize();
        };
        // Until the window has settled; it must settle at that size.
        QTRY_COMPARE_WITH_TIMEOUT(page(),
                                  QSize((5400 - 540) / velistra::common::Scale::TwipsPerPixel,
                                        (2655 - 415) / velistra::common::Scale::TwipsPerPixel),
                                  Attente);
        finir(web);

        // The board: the screen's corners are its green, the panel is under it.
        QProcess jeuWl;
        jeuWl.setProcessEnvironment(e);
        jeuWl.setProcessChannelMode(QProcess::ForwardedChannels);
        jeuWl.start(QStringLiteral(VELISTRA_JEU), {});
        QVERIFY(jeuWl.waitForStarted());
        const QRgb vert = qRgb(0, 0xC0, 0);
        QImage ecran;
        QTRY_VERIFY_WITH_TIMEOUT((ecran = capture(), ecran.pixel(1275, 4) == vert), Attente);
        QCOMPARE(ecran.pixel(1275, 795), vert);
        QCOMPARE(ecran.pixel(640, 795), vert);
        finir(jeuWl);
        finir(wl);
    }
};

QTEST_GUILESS_MAIN(TestDesktop)
#include "tst_desktop.moc"
