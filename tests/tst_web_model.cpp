// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web window's rules, on a fake browser and a fake window: load, layout, busy watch,
// history, address box and toolbar.
#include <QtTest>

#include "web/browser_model.h"
#include "web/deferred_browser.h"

using namespace velistra::web;

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}
QStringList liste(const std::vector<std::string>& v) {
    QStringList l;
    for (const auto& s : v) l << q(s);
    return l;
}
std::vector<std::string> vecteur(const QStringList& l) {
    std::vector<std::string> v;
    for (const auto& s : l) v.push_back(s.toStdString());
    return v;
}

struct CallLog {
    QStringList appels;
};

class FakeBrowser : public Browser {
  public:
    explicit FakeBrowser(CallLog& j) : j_(j) {}
    bool occupe = false;
    std::string titre = "Titre", adresse;
    void Navigate(const std::string& a) override { j_.appels << "Navigate " + q(a); }
    void GoBack() override { j_.appels << "GoBack"; }
    void GoForward() override { j_.appels << "GoForward"; }
    void Refresh() override { j_.appels << "Refresh"; }
    void Stop() override { j_.appels << "Stop"; }
    bool Busy() override { return occupe; }
    std::string LocationName() override { return titre; }
    std::string LocationURL() override { return adresse; }

  private:
    CallLog& j_;
};

class FakePlatform : public Window {
  public:
    explicit FakePlatform(CallLog& j) : j_(j) {}
    int largeur = Largeur_Fenetre, hauteur = Hauteur_Fenetre;
    void Show() override { j_.appels << "Show"; }
    void Redessiner_Barre() override { j_.appels << "Redessiner_Barre"; }
    int ScaleWidth() override { return largeur; }
    int ScaleHeight() override { return hauteur; }

  private:
    CallLog& j_;
};

const QStringList Prereglees = {"jeu://velistra/", "https://fr.wikipedia.org/",
                                "https://www.service-public.fr/"};

}  // namespace

class TestWebModel : public QObject {
    Q_OBJECT

    CallLog journal;
    FakeBrowser brw{journal};
    FakePlatform form{journal};
    std::unique_ptr<FrmBrowser> f;

  private slots:
    void init() {
        journal = {};
        brw.occupe = false;
        brw.titre = "Titre";
        brw.adresse.clear();
        form.largeur = Largeur_Fenetre;
        form.hauteur = Hauteur_Fenetre;
        f = std::make_unique<FrmBrowser>(brw, form);
    }

    // The first opening shows the window and opens nothing: presets, starting caption.
    void firstLoadOpensNothing() {
        f->Form_Load();
        QCOMPARE(journal.appels, (QStringList{"Show", "Redessiner_Barre"}));
        QCOMPARE(q(f->Caption), "velistra : le site 100% multimédia !");
        QCOMPARE(q(f->cboAddress.Text), "jeu://velistra/");
        QCOMPARE(liste(f->cboAddress.List), Prereglees);
        QVERIFY(!f->timTimer.Enabled);
        QVERIFY(!f->Maximized);
    }

    // With a starting address the load shows the window first, then appends and opens it.
    void loadOpensTheStartingAddress() {
        f->StartingAddress = "http://127.0.0.1/a";
        f->Form_Load();
        QCOMPARE(journal.appels,
                 (QStringList{"Show", "Redessiner_Barre", "Navigate http://127.0.0.1/a"}));
        QCOMPARE(q(f->cboAddress.Text), "http://127.0.0.1/a");
        QCOMPARE(liste(f->cboAddress.List), Prereglees + QStringList{"http://127.0.0.1/a"});
        QVERIFY(f->timTimer.Enabled);
        QCOMPARE(q(f->Caption), "velistra : le site 100% multimédia !");
    }

    // The layout follows the inner size; the page view keeps its left and top.
    void layout_data() {
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("hauteur");
        QTest::addColumn<int>("boite");
        QTest::addColumn<int>("page_l");
        QTest::addColumn<int>("page_h");
        QTest::newRow("opening size") << 5400 << 2655 << 5300 << 5300 << 2240;
        QTest::newRow("maximised") << 19200 << 11595 << 19100 << 19100 << 11180;
        QTest::newRow("tiny") << 90 << 300 << -10 << -10 << -115;
    }
    void layout() {
        QFETCH(int, largeur);
        QFETCH(int, hauteur);
        form.largeur = largeur;
        form.hauteur = hauteur;
        f->Form_Resize();
        QFETCH(int, boite);
        QCOMPARE(f->cboAddress.Width, boite);
        QFETCH(int, page_l);
        QCOMPARE(f->brwWebBrowser.Width, page_l);
        QFETCH(int, page_h);
        QCOMPARE(f->brwWebBrowser.Height, page_h);
        QCOMPARE(f->brwWebBrowser.Left, 0);
        QCOMPARE(f->brwWebBrowser.Top, 360);
    }

    // Busy: the busy caption and the watch goes on; idle: the title and the watch stops.
    void busyWatch() {
        f->timTimer.Enabled = true;
        brw.occupe = true;
        f->timTimer_Timer();
        QCOMPARE(q(f->Caption), "Opération en cours...");
        QVERIFY(f->timTimer.Enabled);
        brw.occupe = false;
        brw.titre = "Page Un";
        f->timTimer_Timer();
        QCOMPARE(q(f->Caption), "Page Un");
        QVERIFY(!f->timTimer.Enabled);
    }

    void downloadCompleteWritesTheTitle() {
        brw.titre = "Fini";
        f->brwWebBrowser_DownloadComplete();
        QCOMPARE(q(f->Caption), "Fini");
        QVERIFY(journal.appels.isEmpty());
    }

    // After a navigation the address is entry 0 and in the box; its first older copy goes,
    // compared exactly; selecting it opens nothing.
    void navigateCompleteKeepsTheHistory_data() {
        QTest::addColumn<QStringList>("avant");
        QTest::addColumn<QString>("adresse");
        QTest::addColumn<QStringList>("apres");
        QTest::newRow("new address on top")
            << QStringList{"a", "b"} << "c" << QStringList{"c", "a", "b"};
        QTest::newRow("known address moves up")
            << QStringList{"a", "b", "c"} << "c" << QStringList{"c", "a", "b"};
        QTest::newRow("already on top") << QStringList{"a", "b"} << "a" << QStringList{"a", "b"};
        QTest::newRow("case counts")
            << QStringList{"http://A/"} << "http://a/" << QStringList{"http://a/", "http://A/"};
        QTest::newRow("only the first copy goes")
            << QStringList{"x", "a", "x"} << "x" << QStringList{"x", "a", "x"};
        QTest::newRow("empty list") << QStringList{} << "a" << QStringList{"a"};
    }
    void navigateCompleteKeepsTheHistory() {
        QFETCH(QStringList, avant);
        QFETCH(QString, adresse);
        f->cboAddress.List = vecteur(avant);
        f->cboAddress.Text = "tapé";
        brw.adresse = adresse.toStdString();
        brw.titre = "Page";
        f->brwWebBrowser_NavigateComplete2();
        QFETCH(QStringList, apres);
        QCOMPARE(liste(f->cboAddress.List), apres);
        QCOMPARE(q(f->cboAddress.Text), adresse);
        QCOMPARE(q(f->Caption), "Page");
        QVERIFY(journal.appels.isEmpty());  // the Click did nothing
        QVERIFY(!f->ListUpdating());
        QVERIFY(!f->timTimer.Enabled);
    }

    // Enter opens the typed text and leaves the key as it was; other keys do nothing.
    void enterOpensTheTypedText_data() {
        QTest::addColumn<int>("touche");
        QTest::addColumn<QStringList>("appels");
        QTest::newRow("enter") << 13 << QStringList{"Navigate http://tapé/"};
        QTest::newRow("letter") << int('a') << QStringList{};
        QTest::newRow("line feed") << 10 << QStringList{};
    }
    void enterOpensTheTypedText() {
        QFETCH(int, touche);
        f->cboAddress.Text = "http://tapé/";
        short KeyAscii = static_cast<short>(touche);
        f->cboAddress_KeyPress(KeyAscii);
        QCOMPARE(KeyAscii, touche);
        QFETCH(QStringList, appels);
        QCOMPARE(journal.appels, appels);
        QCOMPARE(f->timTimer.Enabled, touche == 13);
        QCOMPARE(liste(f->cboAddress.List), Prereglees);  // typing adds nothing to the list
    }

    // Choosing an entry puts it in the box and opens it.
    void listChoiceOpensTheEntry() {
        f->cboAddress.Text = "autre";
        f->cboAddress_ListIndex(1);
        QCOMPARE(q(f->cboAddress.Text), "https://fr.wikipedia.org/");
        QCOMPARE(journal.appels, QStringList{"Navigate https://fr.wikipedia.org/"});
        QVERIFY(f->timTimer.Enabled);
        f->cboAddress_ListIndex(3);  // no such entry
        QCOMPARE(journal.appels.size(), 1);
    }

    // Every button starts the watch, then does its own work; keys compare exactly.
    void toolbarButtons_data() {
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QStringList>("appels");
        QTest::addColumn<bool>("minuterie");
        QTest::newRow("Back") << "Back" << QStringList{"GoBack"} << true;
        QTest::newRow("Forward") << "Forward" << QStringList{"GoForward"} << true;
        QTest::newRow("Refresh") << "Refresh" << QStringList{"Refresh"} << true;
        QTest::newRow("Stop") << "Stop" << QStringList{"Stop"} << false;
        QTest::newRow("lower case") << "back" << QStringList{} << true;
    }
    void toolbarButtons() {
        QFETCH(QString, cle);
        brw.titre = "Sur la page";
        f->tbToolBar_ButtonClick(cle.toStdString());
        QFETCH(QStringList, appels);
        QCOMPARE(journal.appels, appels);
        QFETCH(bool, minuterie);
        QCOMPARE(f->timTimer.Enabled, minuterie);
        // Stop writes the title at once; the others leave it to the watch.
        QCOMPARE(q(f->Caption),
                 cle == "Stop" ? "Sur la page" : "velistra : le site 100% multimédia !");
        QVERIFY(f->StartingAddress.empty());
        QVERIFY(!f->Maximized);
    }

    // "Voir" with an empty box opens nothing; the watch it started writes the title.
    void voirWithAnEmptyBox() {
        f->StartingAddress = "ancienne";
        f->cboAddress.Text = "";
        brw.titre = "Page en vue";
        f->tbToolBar_ButtonClick("Voir");
        QVERIFY(f->StartingAddress.empty());
        QVERIFY(journal.appels.isEmpty());
        QVERIFY(!f->Maximized);
        QCOMPARE(liste(f->cboAddress.List), Prereglees);
        QVERIFY(f->timTimer.Enabled);
        f->timTimer_Timer();
        QCOMPARE(q(f->Caption), "Page en vue");
    }

    // "Voir" appends before it opens and maximises; the completed navigation removes only
    // the higher copy: the address is then at the top and at the end.
    void voirAppendsOpensAndMaximises() {
        brw.adresse = "http://x/";
        f->brwWebBrowser_NavigateComplete2();
        QCOMPARE(liste(f->cboAddress.List), QStringList{"http://x/"} + Prereglees);
        f->tbToolBar_ButtonClick("Voir");
        QCOMPARE(q(f->StartingAddress), "http://x/");
        QCOMPARE(liste(f->cboAddress.List),
                 QStringList{"http://x/"} + Prereglees + QStringList{"http://x/"});
        QCOMPARE(journal.appels, QStringList{"Navigate http://x/"});
        QVERIFY(f->Maximized);
        QVERIFY(f->timTimer.Enabled);
        f->brwWebBrowser_NavigateComplete2();
        QCOMPARE(liste(f->cboAddress.List),
                 QStringList{"http://x/"} + Prereglees + QStringList{"http://x/"});
    }

    // A new load brings back the presets and the starting caption; only StartingAddress stays.
    void reloadKeepsOnlyTheStartingAddress() {
        f->cboAddress.Text = "http://y/";
        f->tbToolBar_ButtonClick("Voir");
        brw.adresse = "http://y/";
        f->brwWebBrowser_NavigateComplete2();
        journal.appels.clear();

        f->Charger();
        QVERIFY(!f->Maximized);
        QCOMPARE(q(f->Caption), "velistra : le site 100% multimédia !");
        f->Form_Load();
        QCOMPARE(liste(f->cboAddress.List), Prereglees + QStringList{"http://y/"});
        QCOMPARE(q(f->cboAddress.Text), "http://y/");
        QCOMPARE(journal.appels, (QStringList{"Show", "Redessiner_Barre", "Navigate http://y/"}));
    }

    // Before the browser exists the last address waits, busy; it opens once the browser is
    // attached, and everything then goes to it. A Stop meanwhile drops the address.
    void lateBrowserOpensTheLastAddress() {
        DeferredBrowser differe;
        differe.Navigate("a");
        differe.Navigate("b");
        differe.GoBack();
        QVERIFY(differe.Busy());
        QVERIFY(journal.appels.isEmpty());
        differe.attach(brw);
        QCOMPARE(journal.appels, QStringList{"Navigate b"});
        QVERIFY(!differe.Busy());
        differe.GoBack();
        QCOMPARE(q(differe.LocationName()), "Titre");
        QCOMPARE(journal.appels, (QStringList{"Navigate b", "GoBack"}));

        DeferredBrowser arrete;
        arrete.Navigate("c");
        arrete.Stop();
        QVERIFY(!arrete.Busy());
        arrete.attach(brw);
        QCOMPARE(journal.appels.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestWebModel)
#include "tst_web_model.moc"
