// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The web window's widgets on a fake browser: what the player sees and can click, the
// keys of the address box, the toolbar, the size and place, and the blocked window.
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QSvgRenderer>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include "common/scale.h"
#include "web/browser_window.h"

using namespace velistra::web;

namespace {

class FakeBrowser : public Browser {
  public:
    QStringList appels;
    void Navigate(const std::string& a) override { appels << QString::fromStdString(a); }
    void GoBack() override { appels << "GoBack"; }
    void GoForward() override { appels << "GoForward"; }
    void Refresh() override { appels << "Refresh"; }
    void Stop() override { appels << "Stop"; }
    bool Busy() override { return false; }
    std::string LocationName() override { return "Titre"; }
    std::string LocationURL() override { return "http://vu/"; }
};

QStringList entrees(QComboBox* c) {
    QStringList l;
    for (int i = 0; i < c->count(); ++i) l << c->itemText(i);
    return l;
}

const QStringList Prereglees = {"jeu://velistra/", "https://fr.wikipedia.org/",
                                "https://www.service-public.fr/"};

// The least number of opaque pixels of `dessin` that differ in `vu`, over every place
// `dessin` could stand inside `vu`.
int ecarts(const QImage& vu, const QImage& dessin) {
    int mieux = INT_MAX;
    for (int dy = 0; dy + dessin.height() <= vu.height(); ++dy)
        for (int dx = 0; dx + dessin.width() <= vu.width(); ++dx) {
            int n = 0;
            for (int y = 0; y < dessin.height() && n < mieux; ++y)
                for (int x = 0; x < dessin.width(); ++x) {
                    const QRgb p = dessin.pixel(x, y);
                    if (qAlpha(p) == 255 && vu.pixel(x + dx, y + dy) != p) ++n;
                }
            mieux = std::min(mieux, n);
        }
    return mieux;
}

}  // namespace

class TestWebWindow : public QObject {
    Q_OBJECT

    FakeBrowser brw;
    std::unique_ptr<BrowserWindow> fenetre;
    QStringList departs;
    int fermetures = 0;

    QToolButton* bouton(const char* cle) {
        return fenetre->toolBar()->findChild<QToolButton*>(cle);
    }

  private slots:
    void init() {
        brw.appels.clear();
        departs.clear();
        fermetures = 0;
        fenetre = std::make_unique<BrowserWindow>(brw, new QLabel);
        fenetre->startingAddressChanged = [this](const QString& a) { departs << a; };
        fenetre->closed = [this] { ++fermetures; };
        fenetre->open({});
        QVERIFY(QTest::qWaitForWindowExposed(fenetre.get()));
    }
    void cleanup() {
        fenetre.reset();
        velistra::common::Scale::set(1);
    }

    // Opened: its outer size in pixels at the centre of the screen, the starting caption,
    // the presets, the page view where the layout puts it, a globe for its icon.
    void opensCentredAtItsSize() {
        QCOMPARE(fenetre->frameGeometry().size(), QSize(360, 177));
        const QRect ecran = fenetre->screen()->availableGeometry();
        QCOMPARE(fenetre->frameGeometry().center(), ecran.center());
        QCOMPARE(fenetre->windowTitle(), "velistra : le site 100% multimédia !");
        QCOMPARE(fenetre->addressBox()->currentText(), "jeu://velistra/");
        QCOMPARE(entrees(fenetre->addressBox()), Prereglees);
        // 353 × 149 without a frame: the box 100 twips short of the inner width, the page
        // 415 short of the height and as wide as the toolbar leaves it.
        const int l = fenetre->width(), h = fenetre->height();
        QCOMPARE(fenetre->addressBox()->geometry(), QRect(0, 0, l - 7, 21));
        QCOMPARE(fenetre->pageView()->geometry(), QRect(0, 24, l - 36, h - 28));
        QVERIFY(brw.appels.isEmpty());
        QVERIFY(!fenetre->windowIcon().isNull());
        QVERIFY(fenetre->windowFlags() & Qt::Tool);  // no taskbar entry
        QVERIFY(!(fenetre->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(fenetre->windowFlags() & Qt::WindowMinimizeButtonHint));
        QCOMPARE(fenetre->minimumSize(), fenetre->maximumSize());
    }

    // The player cannot move it: it goes back where it was put.
    void cannotBeMoved() {
        const QPoint place = fenetre->pos();
        fenetre->move(place + QPoint(40, 30));
        QTRY_COMPARE(fenetre->pos(), place);
    }

    // The five buttons, top to bottom, with their tooltips as accessible names, each
    // reachable by Tab, right of the page view.
    void toolbarButtons() {
        const QList<QAction*> actions = fenetre->toolBar()->actions();
        QStringList cles, bulles;
        int haut = -1;
        for (QAction* a : actions) {
            cles << a->objectName();
            bulles << a->toolTip();
            QWidget* b = fenetre->toolBar()->widgetForAction(a);
            QCOMPARE(b->accessibleName(), a->toolTip());
            QVERIFY(b->focusPolicy() & Qt::TabFocus);
            QVERIFY(b->isVisible());
            QVERIFY(b->y() > haut);
            haut = b->y();
            QVERIFY(!a->icon().isNull());
        }
        QCOMPARE(cles, (QStringList{"Back", "Forward", "Stop", "Refresh", "Voir"}));
        // Tab goes from the address box down the buttons.
        fenetre->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
        fenetre->addressBox()->setFocus();
        for (const QString& cle : cles) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), cle);
        }
        QCOMPARE(bulles, (QStringList{"Précédent", "Suivant", "Arrêter", "Actualiser",
                                      "Visiter : velistra"}));
        QWidget* dessus = fenetre->childAt(fenetre->width() - 10, 60);
        QVERIFY(dessus && fenetre->toolBar()->isAncestorOf(dessus));
    }

    // What a screen reader is told: a dialog named by its title, the address box's line
    // named "Adresse", every button of the toolbar named, its own overflow button too.
    void toldToAScreenReader() {
        QAccessibleInterface* fenetreAT = QAccessible::queryAccessibleInterface(fenetre.get());
        QVERIFY(fenetreAT);
        // Qt's own role for a top-level widget: told as a dialog or a window, it kept Orca's
        // Tab in the page view.
        QCOMPARE(fenetreAT->text(QAccessible::Name), fenetre->windowTitle());
        QVERIFY(!fenetre->windowTitle().isEmpty());

        QAccessibleInterface* adresse = QAccessible::queryAccessibleInterface(fenetre->addressBox());
        QCOMPARE(adresse->role(), QAccessible::ComboBox);
        QAccessibleInterface* ligne =
            QAccessible::queryAccessibleInterface(fenetre->addressBox()->lineEdit());
        QCOMPARE(ligne->role(), QAccessible::EditableText);
        QCOMPARE(ligne->text(QAccessible::Name), "Adresse");

        QStringList noms;
        for (QToolButton* b : fenetre->toolBar()->findChildren<QToolButton*>()) {
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(b);
            QVERIFY(i->role() == QAccessible::Button || i->role() == QAccessible::ButtonMenu);
            QVERIFY2(!i->text(QAccessible::Name).isEmpty(), qPrintable(b->objectName()));
            noms << i->text(QAccessible::Name);
        }
        for (const char* bulle : {"Précédent", "Suivant", "Arrêter", "Actualiser", "Visiter : velistra"})
            QVERIFY2(noms.contains(QString::fromUtf8(bulle)), bulle);
    }

    // The seven pictures of the image list, drawn by the project, sharp at any size.
    void sevenPictures() {
        const QStringList images = toolbarPictures();
        QCOMPARE(images.size(), 7);
        for (const QString& nom : images) {
            QSvgRenderer svg(nom);
            QVERIFY2(svg.isValid(), qPrintable(nom));
            for (int cote : {16, 24, 32, 64}) {
                const QImage image = QIcon(nom).pixmap(cote, cote).toImage();
                QCOMPARE(image.size(), QSize(cote, cote));
                int opaques = 0;
                for (int y = 0; y < cote; ++y)
                    for (int x = 0; x < cote; ++x) opaques += qAlpha(image.pixel(x, y)) > 0;
                QVERIFY2(opaques > cote * cote / 8, qPrintable(nom));
            }
        }
    }

    // Enter opens the typed text, once, and adds nothing to the list by itself. The keys go
    // where the keyboard sends them: to the widget with the focus, the box itself.
    void enterOpensWithoutAddingToTheList() {
        QLineEdit* ligne = fenetre->addressBox()->lineEdit();
        ligne->setFocus();
        ligne->selectAll();
        QWidget* clavier = QApplication::focusWidget();
        QCOMPARE(clavier, fenetre->addressBox());
        QTest::keyClicks(clavier, "http://tape/");
        QTest::keyClick(clavier, Qt::Key_Return);
        QCOMPARE(brw.appels.join('|'), "http://tape/");
        QCOMPARE(entrees(fenetre->addressBox()), Prereglees);
        QCOMPARE(fenetre->addressBox()->currentText(), "http://tape/");
        QVERIFY(fenetre->busyWatch()->isActive());
    }

    // Typing an entry's text and leaving the box opens nothing.
    void leavingTheBoxOpensNothing() {
        QLineEdit* ligne = fenetre->addressBox()->lineEdit();
        ligne->setFocus();
        ligne->selectAll();
        QTest::keyClicks(ligne, "https://fr.wikipedia.org/");
        bouton("Back")->setFocus();
        QCoreApplication::processEvents();
        QVERIFY(brw.appels.isEmpty());
    }

    // Choosing an entry of the list opens it.
    void listChoiceOpensTheEntry() {
        QComboBox* c = fenetre->addressBox();
        c->showPopup();
        QAbstractItemView* vue = c->view();
        QTRY_VERIFY(vue->isVisible());
        const QModelIndex i = vue->model()->index(2, 0);
        vue->setCurrentIndex(i);
        QTest::keyClick(vue, Qt::Key_Return);
        QCOMPARE(brw.appels, QStringList{"https://www.service-public.fr/"});
        QCOMPARE(c->currentText(), "https://www.service-public.fr/");
    }

    // The browser's navigation shows in the caption and the history.
    void navigationShowsInTheWindow() {
        fenetre->navigateComplete();
        QCOMPARE(fenetre->windowTitle(), "Titre");
        QCOMPARE(entrees(fenetre->addressBox()), QStringList{"http://vu/"} + Prereglees);
        QCOMPARE(fenetre->addressBox()->currentText(), "http://vu/");
        QVERIFY(brw.appels.isEmpty());
    }

    // The buttons run the model; "Voir" maximises and tells the new starting address.
    void buttonsRunTheModel() {
        bouton("Back")->click();
        bouton("Refresh")->click();
        QCOMPARE(brw.appels, (QStringList{"GoBack", "Refresh"}));
        QVERIFY(departs.isEmpty());
        fenetre->addressBox()->setEditText("http://v/");
        QTest::keyClicks(fenetre->addressBox()->lineEdit(), "oir/");
        bouton("Voir")->click();
        QCOMPARE(departs, QStringList{"http://v/oir/"});
        QCOMPARE(brw.appels.last(), "http://v/oir/");
        QTRY_VERIFY(fenetre->isMaximized());
        // The layout followed the new size: up to the toolbar, 415 twips short of the height.
        QCOMPARE(fenetre->pageView()->width(), fenetre->toolBar()->x());
        QCOMPARE(fenetre->pageView()->height(), fenetre->height() - 28);
    }

    // The toolbar and the page never overlap, at the window's own size or maximised, and
    // every button shows whole.
    void toolbarBesideThePage_data() {
        QTest::addColumn<bool>("agrandie");
        QTest::newRow("own size") << false;
        QTest::newRow("maximised") << true;
    }
    void toolbarBesideThePage() {
        QFETCH(bool, agrandie);
        if (agrandie) {
            bouton("Voir")->click();
            QTRY_VERIFY(fenetre->isMaximized());
        }
        const QRect page = fenetre->pageView()->geometry(), barre = fenetre->toolBar()->geometry();
        QVERIFY(!page.isEmpty());
        QVERIFY2(!page.intersects(barre),
                 qPrintable(QString("page %1,%2 %3x%4, toolbar from x %5")
                                .arg(page.x()).arg(page.y()).arg(page.width())
                                .arg(page.height()).arg(barre.x())));
        for (QAction* a : fenetre->toolBar()->actions()) {
            QWidget* b = fenetre->toolBar()->widgetForAction(a);
            const QRect r(b->mapTo(fenetre.get(), QPoint()), b->size());
            QVERIFY2(fenetre->rect().contains(r) && !r.intersects(page),
                     qPrintable(a->objectName()));
        }
    }

    // At the board's factor, told while the window is open, everything follows: the letters
    // of the box and the tips, the box's arrow, the buttons and their pictures (drawn at their
    // size, not blown up), the window's size, still centred; every button whole, the address
    // readable; and back at 1, the window as it was.
    void followsTheBoardsScale_data() {
        QTest::addColumn<double>("f");
        QTest::newRow("1920x1080") << 1.8;
        QTest::newRow("1280x800") << 4.0 / 3;
        QTest::newRow("smallest") << 0.5;
    }
    void followsTheBoardsScale() {
        QFETCH(double, f);
        struct View {
            double points;
            QList<QSize> boutons;
            QSize cadre;
            QRect fleche;  // the address box's arrow button
        };
        const auto vue = [this] {
            QComboBox* adresse = fenetre->addressBox();
            QStyleOptionComboBox o;
            o.initFrom(adresse);
            o.editable = true;
            o.subControls = QStyle::SC_All;
            View v{adresse->font().pointSizeF(),
                  {},
                  fenetre->frameGeometry().size(),
                  adresse->style()->subControlRect(QStyle::CC_ComboBox, &o,
                                                   QStyle::SC_ComboBoxArrow, adresse)};
            for (QAction* a : fenetre->toolBar()->actions())
                v.boutons << fenetre->toolBar()->widgetForAction(a)->size();
            return v;
        };
        const View un = vue();
        const double tips = QToolTip::font().pointSizeF();
        double dite = 0;
        fenetre->scaleChanged = [&](double g) { dite = g; };
        fenetre->setScale(f);
        QCOMPARE(dite, f);
        QTRY_VERIFY(std::abs(fenetre->frameGeometry().width() - un.cadre.width() * f) <= 2);
        QVERIFY(std::abs(fenetre->frameGeometry().height() - un.cadre.height() * f) <= 2);
        QCOMPARE(fenetre->frameGeometry().center(),
                 fenetre->screen()->availableGeometry().center());
        const View grand = vue();
        QCOMPARE(grand.points, un.points * f);
        QCOMPARE(QToolTip::font().pointSizeF(), tips * f);
        const int cote = qRound(24 * f);
        QCOMPARE(fenetre->toolBar()->iconSize(), QSize(cote, cote));
        QLineEdit* ligne = fenetre->addressBox()->lineEdit();
        QVERIFY(ligne->height() >= QFontMetrics(ligne->font()).height());
        QVERIFY(std::abs(un.fleche.width() * f - grand.fleche.width()) <= 1);
        QVERIFY(!ligne->geometry().intersects(grand.fleche));
        const QRect barre(QPoint(), fenetre->toolBar()->size());
        QRect dessous;
        for (int i = 0; i < un.boutons.size(); ++i) {
            QWidget* b = fenetre->toolBar()->widgetForAction(fenetre->toolBar()->actions()[i]);
            QVERIFY(std::abs(un.boutons[i].width() * f - grand.boutons[i].width()) <= 1);
            QVERIFY(std::abs(un.boutons[i].height() * f - grand.boutons[i].height()) <= 1);
            QVERIFY(barre.contains(b->geometry()) && !b->geometry().intersects(dessous));
            QVERIFY(b->width() >= cote && b->height() >= cote);
            dessous = b->geometry();
        }

        // "Visiter" (never disabled) shows its eye drawn at the size.
        QToolButton* voir = bouton("Voir");
        QVERIFY(voir->isEnabled());
        const QImage vu = voir->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const qreal r = vu.devicePixelRatio();
        QSvgRenderer svg(QStringLiteral(":/web/oeil.svg"));
        QImage dessin(QSize(cote, cote) * r, QImage::Format_ARGB32);
        dessin.fill(Qt::transparent);
        QPainter p(&dessin);
        svg.render(&p, QRectF(QPointF(0, 0), dessin.size()));
        p.end();
        const QImage agrandi =
            QIcon(":/web/oeil.svg")
                .pixmap(24, 24)
                .toImage()
                .scaled(dessin.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(ecarts(vu, dessin), 0);
        if (f > 1) QVERIFY(ecarts(vu, agrandi) > 0);

        fenetre->setScale(1);
        QCOMPARE(dite, 1.0);
        QTRY_COMPARE(fenetre->frameGeometry().size(), un.cadre);
        QCOMPARE(vue().boutons, un.boutons);
        QCOMPARE(vue().points, un.points);
    }

    // The factor in force changes nothing and is not passed on; changes back and forth
    // leave no object behind.
    void scaleChangesKeepNothing() {
        int dites = 0;
        fenetre->scaleChanged = [&](double) { ++dites; };
        fenetre->setScale(velistra::common::Scale::factor());
        QCOMPARE(dites, 0);
        const auto objets = [this] {
            return fenetre->findChildren<QObject*>().size() + QApplication::allWidgets().size();
        };
        fenetre->setScale(1.5);
        fenetre->setScale(1);
        const qsizetype avant = objets();
        for (int i = 0; i < 50; ++i) {
            fenetre->setScale(1.5);
            fenetre->setScale(1);
        }
        QCOMPARE(dites, 102);
        QCOMPARE(objets(), avant);
    }

    // A key typed in the address box is the box's: Escape stops nothing and leaves the
    // caption; the history's keys and Refresh stay shortcuts there.
    void keysInTheBoxStayInTheBox_data() {
        QTest::addColumn<int>("touche");
        QTest::addColumn<int>("modificateurs");
        QTest::addColumn<QString>("appel");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << "";
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << int(Qt::AltModifier) << "GoBack";
        QTest::newRow("Alt+Right") << int(Qt::Key_Right) << int(Qt::AltModifier) << "GoForward";
        QTest::newRow("F5") << int(Qt::Key_F5) << int(Qt::NoModifier) << "Refresh";
    }
    void keysInTheBoxStayInTheBox() {
        QFETCH(int, touche);
        QFETCH(int, modificateurs);
        QFETCH(QString, appel);
        fenetre->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
        fenetre->addressBox()->lineEdit()->setFocus();
        fenetre->setWindowTitle("Avant");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(touche),
                        Qt::KeyboardModifiers(modificateurs));
        QCOMPARE(brw.appels.join('|'), appel);
        if (appel.isEmpty()) QCOMPARE(fenetre->windowTitle(), "Avant");
    }

    // While the game asks a question the window takes no click, key or close.
    void blockedWindowTakesNoInput() {
        fenetre->setBlocked(true);
        bouton("Back")->click();  // a programmatic click is no input
        brw.appels.clear();
        QTest::mouseClick(bouton("Refresh"), Qt::LeftButton);
        QLineEdit* ligne = fenetre->addressBox()->lineEdit();
        QTest::keyClicks(ligne, "x");
        QTest::keyClick(ligne, Qt::Key_Return);
        QTest::keySequence(fenetre.get(), QKeySequence::Refresh);
        QVERIFY(!fenetre->close());
        QVERIFY(brw.appels.isEmpty());
        QCOMPARE(ligne->text(), "jeu://velistra/");
        QCOMPARE(fermetures, 0);

        fenetre->setBlocked(false);
        QTest::mouseClick(bouton("Refresh"), Qt::LeftButton);
        QCOMPARE(brw.appels, QStringList{"Refresh"});
        QVERIFY(fenetre->close());
        QCOMPARE(fermetures, 1);
    }

    // A second opening while it is open raises it; after a close, the presets are back and
    // the starting address opens.
    void reopening() {
        fenetre->open("http://ignorée/");
        QVERIFY(brw.appels.isEmpty());
        fenetre->navigateComplete();
        QVERIFY(fenetre->close());
        fenetre->open("http://depart/");
        QTRY_VERIFY(fenetre->isVisible());
        QCOMPARE(brw.appels, QStringList{"http://depart/"});
        QCOMPARE(entrees(fenetre->addressBox()), Prereglees + QStringList{"http://depart/"});
        QCOMPARE(fenetre->windowTitle(), "velistra : le site 100% multimédia !");
    }
};

QTEST_MAIN(TestWebWindow)
#include "tst_web_window.moc"
