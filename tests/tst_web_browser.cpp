// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web window with its real browser, against pages served on 127.0.0.1 and the game's
// own pages: what the player sees while pages load, the history, the toolbar, reopening.
#include <unistd.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QQuickWindow>
#include <QToolButton>
#include <QTemporaryDir>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QtTest>

#include "tests/http_local.h"
#include "web/browser_window.h"
#include "web/webengine_browser.h"

using namespace velistra::web;
using velistra::test::HttpLocal;

namespace {

QStringList entrees(QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
}

const QStringList Prereglees = {"jeu://velistra/", "https://fr.wikipedia.org/",
                                "https://www.service-public.fr/"};
constexpr int Attente = 20000;  // ms: Chromium on a busy 2-core machine

// A page that asks for the program's resources under qrc: as a frame and a picture, and
// writes in its title whether it could show the picture (the frame is looked for by text).
const QByteArray PageQrc = R"(<!DOCTYPE html><html><head><meta charset="utf-8">
<title>Attente</title></head>
<body><iframe src="qrc:/web/pages/accueil.html" width="400" height="300"></iframe>
<img id="image" src="qrc:/web/loupe.svg">
<script>
window.addEventListener("load", () => {
  const lu = [];
  if (document.getElementById("image").naturalWidth > 0) lu.push("image");
  document.title = "Fini " + (lu.join(" ") || "rien");
});
</script></body></html>)";

// A page that sends the window to the game's home page under qrc:.
const QByteArray PageVersQrc = R"(<!DOCTYPE html><html><head><meta charset="utf-8">
<title>Depart</title></head><body><script>
location.href = "qrc:/web/pages/accueil.html";
</script></body></html>)";

// Reads a file with XMLHttpRequest from the page on view: its text, or "refus".
const QString LireFichier = R"((() => {
  try {
    const x = new XMLHttpRequest();
    x.open("GET", "%1", false);
    x.send();
    return x.status === 0 && !x.responseText ? "refus" : x.responseText;
  } catch (e) { return "refus"; }
})())";

// A page that asks for a box again and again, and counts its asks in its title.
const QByteArray PageAlertes = R"(<!DOCTYPE html><html><head><meta charset="utf-8">
<title>Alerte 0</title></head><body><script>
let n = 0;
setInterval(() => { n += 1; document.title = "Alerte " + n; alert("Encore " + n); }, 20);
</script></body></html>)";

// The page's box on view, if any.
QMessageBox* boiteDePage() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible()) return b;
    return nullptr;
}

}  // namespace

class TestWebBrowser : public QObject {
    Q_OBJECT

    HttpLocal http;
    QString un, deux, lent;
    std::unique_ptr<WebEngineBrowser> navigateur;
    std::unique_ptr<BrowserWindow> fenetre;
    QStringList departs;

    QComboBox* boite() { return fenetre->addressBox(); }
    void bouton(const char* cle) { fenetre->toolBar()->findChild<QToolButton*>(cle)->click(); }
    // Types in the address box and presses Enter, as the player does.
    void taper(const QString& texte) {
        QLineEdit* ligne = boite()->lineEdit();
        QTest::keySequence(ligne, QKeySequence::SelectAll);
        QTest::keyClick(ligne, Qt::Key_Delete);
        QTest::keyClicks(ligne, texte);
        QTest::keyClick(ligne, Qt::Key_Return);
    }
    void ouvrirSur(const QString& adresse, const QString& titre) {
        taper(adresse);
        QTRY_COMPARE_WITH_TIMEOUT(fenetre->windowTitle(), titre, Attente);
        QTRY_VERIFY_WITH_TIMEOUT(!fenetre->busyWatch()->isActive(), Attente);
    }
    QString textePage() {
        QString texte;
        bool fini = false;
        navigateur->view()->page()->toPlainText([&](const QString& t) {
            texte = t;
            fini = true;
        });
        if (!QTest::qWaitFor([&] { return fini; }, Attente)) return {};
        return texte;
    }
    // How many times the page on view shows `texte`, frames included.
    int trouve(const QString& texte) {
        int n = -1;
        navigateur->view()->page()->findText(
            texte, {}, [&](const QWebEngineFindTextResult& r) { n = r.numberOfMatches(); });
        // No answer leaves -1, a count no caller expects.
        (void)QTest::qWaitFor([&] { return n >= 0; }, Attente);
        navigateur->view()->page()->findText({});
        return n;
    }
    QVariant script(const QString& source) {
        QVariant resultat;
        bool fini = false;
        navigateur->view()->page()->runJavaScript(source, [&](const QVariant& v) {
            resultat = v;
            fini = true;
        });
        // No answer leaves an invalid value, which no caller expects.
        (void)QTest::qWaitFor([&] { return fini; }, Attente);
        return resultat;
    }

  private slots:
    void initTestCase() {
        QVERIFY(http.ecouter());
        http.page("/un", "Page Un");
        http.page("/deux", "Page Deux");
        http.page("/lent", "Page Lente");
        http.html("/qrc", PageQrc);
        http.html("/vers-qrc", PageVersQrc);
        un = http.adresse("/un");
        deux = http.adresse("/deux");
        lent = http.adresse("/lent");
    }

    void init() {
        departs.clear();
        navigateur = std::make_unique<WebEngineBrowser>();
        fenetre = std::make_unique<BrowserWindow>(*navigateur, navigateur->view());
        navigateur->downloadComplete = [this] { fenetre->downloadComplete(); };
        navigateur->navigateComplete = [this] { fenetre->navigateComplete(); };
        fenetre->startingAddressChanged = [this](const QString& a) { departs << a; };
        fenetre->open({});
        QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
        boite()->lineEdit()->setFocus();
    }
    void cleanup() {
        http.liberer();
        fenetre.reset();
        navigateur.reset();
    }

    // Once a page has come, the window keeps one offscreen window, the page view's own, for
    // a screen reader to list: none left of those that readied the window for it.
    void oneOffscreenWindowOnceAPageCame() {
        primeForTextures(*fenetre);  // as the program does, before the view comes
        ouvrirSur(un, "Page Un");
        const auto hors = [] {
            int n = 0;
            for (QWindow* w : QGuiApplication::allWindows()) n += qobject_cast<QQuickWindow*>(w) != nullptr;
            return n;
        };
        QTRY_COMPARE(hors(), 1);
    }

    // A page asking for box after box gets two, then no more; each is lettered at the
    // window's factor. The boxes run inside the page's call: a timer answers them.
    void pageBoxesAreLimited() {
        http.html("/alertes", PageAlertes);
        fenetre->setScale(1.5);
        int boites = 0;
        QStringList lettres;
        QTimer repondeur;
        QObject::connect(&repondeur, &QTimer::timeout, [&] {
            if (QMessageBox* b = boiteDePage()) {
                ++boites;
                lettres << QString::number(b->font().pointSizeF());
                b->accept();
            }
        });
        repondeur.start(50);
        taper(http.adresse("/alertes"));
        const auto demandes = [this] {
            return QString::fromStdString(navigateur->LocationName()).mid(7).toInt();
        };
        QTRY_VERIFY_WITH_TIMEOUT(demandes() >= 20, Attente);
        QCOMPARE(boites, 2);
        QCOMPARE(lettres, QStringList(2, QString::number(fenetre->font().pointSizeF())));
        fenetre->setScale(1);
    }

    // With a page's box up, the window still closes, and says so; the box goes with it.
    void windowClosesOverAPageBox() {
        http.html("/alertes", PageAlertes);
        int fermetures = 0;
        fenetre->closed = [&] { ++fermetures; };
        bool ferme = false;
        QTimer fermeur;
        QObject::connect(&fermeur, &QTimer::timeout, [&] {
            if (boiteDePage() && !ferme) ferme = fenetre->close();
        });
        fermeur.start(50);
        taper(http.adresse("/alertes"));
        QTRY_VERIFY_WITH_TIMEOUT(ferme, Attente);
        QCOMPARE(fermetures, 1);
        QTRY_VERIFY(!boiteDePage());
        QVERIFY(!fenetre->isVisible());
    }

    // The first opening loads nothing: a blank page, the starting caption, the presets.
    void firstOpeningIsBlank() {
        QCOMPARE(fenetre->windowTitle(), "velistra : le site 100% multimédia !");
        QCOMPARE(boite()->currentText(), "jeu://velistra/");
        QCOMPARE(entrees(boite()), Prereglees);
        QVERIFY(navigateur->LocationURL().empty());
        QVERIFY(!navigateur->Busy());
        QVERIFY(!fenetre->busyWatch()->isActive());
    }

    // Enter and a choice in the list open pages; a page visited again moves to the top.
    void enterAndListChoiceKeepTheHistory() {
        ouvrirSur(un, "Page Un");
        QCOMPARE(entrees(boite()), QStringList{un} + Prereglees);
        ouvrirSur(deux, "Page Deux");
        QCOMPARE(entrees(boite()), (QStringList{deux, un} + Prereglees));
        QCOMPARE(boite()->currentText(), deux);

        boite()->showPopup();
        QTRY_VERIFY(boite()->view()->isVisible());
        boite()->view()->setCurrentIndex(boite()->model()->index(1, 0));
        QTest::keyClick(boite()->view(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(fenetre->windowTitle(), "Page Un", Attente);
        QTRY_COMPARE(entrees(boite()), (QStringList{un, deux} + Prereglees));
    }

    // While a page loads the caption says so; then it is the page's title.
    void busyCaptionThenTitle() {
        taper(lent);
        QTRY_COMPARE_WITH_TIMEOUT(fenetre->windowTitle(), "Opération en cours...", Attente);
        QVERIFY(fenetre->busyWatch()->isActive());
        // Released once the request has come: earlier, there would be nothing to release.
        QTRY_VERIFY_WITH_TIMEOUT(http.enAttente() > 0, Attente);
        http.liberer();
        QTRY_COMPARE_WITH_TIMEOUT(fenetre->windowTitle(), "Page Lente", Attente);
        QTRY_VERIFY(!fenetre->busyWatch()->isActive());
        QCOMPARE(entrees(boite()).first(), lent);
    }

    // Stop writes the title of the page on view at once and ends the watch.
    void stopWritesTheTitleAtOnce() {
        ouvrirSur(un, "Page Un");
        taper(lent);
        QTRY_COMPARE_WITH_TIMEOUT(fenetre->windowTitle(), "Opération en cours...", Attente);
        bouton("Stop");
        QCOMPARE(fenetre->windowTitle(), "Page Un");
        QVERIFY(!fenetre->busyWatch()->isActive());
    }

    void backAndForward() {
        ouvrirSur(un, "Page Un");
        ouvrirSur(deux, "Page Deux");
        bouton("Back");
        QTRY_COMPARE_WITH_TIMEOUT(fenetre->windowTitle(), "Page Un", Attente);
        QTRY_COMPARE(boite()->currentText(), un);
        bouton("Forward");
        QTRY_COMPARE_WITH_TIMEOUT(fenetre->windowTitle(), "Page Deux", Attente);
        QTRY_COMPARE(entrees(boite()), (QStringList{deux, un} + Prereglees));
    }

    // "Voir" with an empty box opens nothing, and tells the game the empty address.
    void voirWithAnEmptyBox() {
        ouvrirSur(un, "Page Un");
        QTest::keySequence(boite()->lineEdit(), QKeySequence::SelectAll);
        QTest::keyClick(boite()->lineEdit(), Qt::Key_Delete);
        bouton("Voir");
        QCOMPARE(departs, QStringList{""});
        QTRY_VERIFY(!fenetre->busyWatch()->isActive());
        QCOMPARE(fenetre->windowTitle(), "Page Un");
        QVERIFY(!fenetre->isMaximized());
        QCOMPARE(entrees(boite()), QStringList{un} + Prereglees);
    }

    // "Voir" appends, opens and maximises: the address ends up at the top and at the end.
    void voirAppendsOpensAndMaximises() {
        ouvrirSur(un, "Page Un");
        bouton("Voir");
        QCOMPARE(departs, QStringList{un});
        QTRY_VERIFY(fenetre->isMaximized());
        QTRY_VERIFY_WITH_TIMEOUT(!fenetre->busyWatch()->isActive(), Attente);
        QCOMPARE(fenetre->windowTitle(), "Page Un");
        QTRY_COMPARE(entrees(boite()), QStringList{un} + Prereglees + QStringList{un});
    }

    // Opened again after a close: the presets and the starting address, appended, opened,
    // then moved to the top.
    void reopeningOpensTheStartingAddress() {
        ouvrirSur(deux, "Page Deux");
        QVERIFY(fenetre->close());
        fenetre->open(un);
        QCOMPARE(entrees(boite()), Prereglees + QStringList{un});
        QTRY_COMPARE_WITH_TIMEOUT(fenetre->windowTitle(), "Page Un", Attente);
        QTRY_COMPARE(entrees(boite()), QStringList{un} + Prereglees);
    }

    // The game's own page comes from the program itself, no network needed.
    void makersPageIsOffline() {
        QCOMPARE(boite()->currentText(), "jeu://velistra/");
        QTest::keyClick(boite()->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(fenetre->windowTitle(), "Velistra : le jeu", Attente);
        QTRY_COMPARE(boite()->currentText(), "jeu://velistra/");
        const QString texte = textePage();
        QVERIFY2(texte.contains("Crédits et licences"), qPrintable(texte.left(200)));
        QVERIFY(texte.contains("porte en bas à droite"));
        // with its own look, not the browser's bare one
        QCOMPARE(script("getComputedStyle(document.body).backgroundColor").toString(),
                 "rgb(192, 255, 192)");
    }

    // A page reads at the board's scale: the page's zoom is the factor, on a page from the
    // network and on the game's own, and back to 1 once told so.
    void pageAtTheBoardsScale() {
        navigateur->setZoom(1.8);
        ouvrirSur(un, "Page Un");
        const auto zoom = [this](double f) {
            return std::abs(script("window.devicePixelRatio").toDouble() - f) < 1e-3;
        };
        QTRY_VERIFY_WITH_TIMEOUT(zoom(1.8), Attente);
        const int largeur = navigateur->view()->width();
        QVERIFY(std::abs(script("window.innerWidth").toDouble() - largeur / 1.8) <= 1);
        ouvrirSur("jeu://velistra/", "Velistra : le jeu");
        QTRY_VERIFY_WITH_TIMEOUT(zoom(1.8), Attente);
        navigateur->setZoom(1);
        QTRY_VERIFY_WITH_TIMEOUT(zoom(1), Attente);
        QVERIFY(std::abs(script("window.innerWidth").toDouble() - largeur) <= 1);
    }

    // A closed port shows the browser's own error page, in French, and its address joins
    // the history like any other.
    void closedPortShowsTheErrorPage() {
        const QString ferme = QStringLiteral("http://127.0.0.1:%1/").arg(HttpLocal::portFerme());
        taper(ferme);
        QTRY_COMPARE_WITH_TIMEOUT(boite()->currentText(), ferme, Attente);
        QTRY_VERIFY_WITH_TIMEOUT(!fenetre->busyWatch()->isActive(), Attente);
        QCOMPARE(entrees(boite()).first(), ferme);
        // the error page is named by its host
        QTRY_COMPARE_WITH_TIMEOUT(fenetre->windowTitle(), "127.0.0.1", Attente);
        const QString texte = textePage();
        QVERIFY2(texte.contains("inaccessible"), qPrintable(texte.left(300)));
    }

    // A page from the network gets nothing of the program's resources under qrc: neither
    // a picture nor a frame (its title says what it read).
    void remotePageGetsNothingUnderQrc() {
        taper(http.adresse("/qrc"));
        QTRY_VERIFY_WITH_TIMEOUT(navigateur->view()->title().startsWith("Fini"), Attente);
        QCOMPARE(navigateur->view()->title(), "Fini rien");
        QCOMPARE(trouve("Crédits et licences"), 0);
    }

    // Nor can it send the window there.
    void remotePageCannotGoToQrc() {
        const QString depart = http.adresse("/vers-qrc");
        taper(depart);
        // The attempt ends with the address moved, or with nothing at all: either way the
        // checks below hold.
        (void)QTest::qWaitFor([&] { return navigateur->LocationURL() != depart.toStdString() &&
                                     !navigateur->Busy(); }, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!fenetre->busyWatch()->isActive(), Attente);
        QVERIFY(navigateur->view()->title() != "Velistra : le jeu");
        QCOMPARE(trouve("Crédits et licences"), 0);
    }

    // No page reads a file of the player's: not the game's own page, not a local file.
    void pagesCannotReadLocalFiles_data() {
        QTest::addColumn<QString>("origine");  // "" for a local HTML file
        QTest::addColumn<QString>("titre");
        QTest::newRow("the game's page") << "jeu://velistra/" << "Velistra : le jeu";
        QTest::newRow("a local file") << "" << "Locale";
    }
    void pagesCannotReadLocalFiles() {
        QFETCH(QString, origine);
        QFETCH(QString, titre);
        QTemporaryDir dossier;
        QFile secret(dossier.filePath("secret.txt")), locale(dossier.filePath("locale.html"));
        QVERIFY(secret.open(QIODevice::WriteOnly) && locale.open(QIODevice::WriteOnly));
        secret.write("secret du joueur");
        locale.write("<!DOCTYPE html><html><head><title>Locale</title></head><body>l</body></html>");
        secret.close();
        locale.close();
        if (origine.isEmpty()) origine = QUrl::fromLocalFile(locale.fileName()).toString();
        ouvrirSur(origine, titre);
        const QString cible = QUrl::fromLocalFile(secret.fileName()).toString();
        QCOMPARE(script(LireFichier.arg(cible)).toString(), "refus");
    }

    // A javascript: address typed in the box does not run in the page on view.
    void javascriptAddressIsNotRun() {
        ouvrirSur("jeu://velistra/", "Velistra : le jeu");
        taper("javascript:void(document.title='Execute')");
        QTest::qWait(1500);  // it would have run by now
        QCOMPARE(script("document.title").toString(), "Velistra : le jeu");
    }

    // As root, without the sandbox turned off, the browser cannot run: the reason is given.
    void rootWithoutSandboxIsExplained() {
        QVERIFY(browserUnavailableReason().isEmpty());  // the tests turn it off
        const QByteArray garde = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
        qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
        const QString raison = browserUnavailableReason();
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", garde);
        if (geteuid() != 0)
            QVERIFY(raison.isEmpty());
        else
            QVERIFY2(raison.contains("utilisateur ordinaire"), qPrintable(raison));
    }
};

int main(int argc, char* argv[]) {
    registerHomeScheme();
    QApplication app(argc, argv);
    TestWebBrowser test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_web_browser.moc"
