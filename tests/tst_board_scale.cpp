// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The board at the scale of the screen: the factor that fits the layout into it, every
// element placed, lettered and drawn at that factor (pictures from their drawing, never a
// bitmap blown up), what a screen reader is told of their places, and the keys that change
// it. Run on offscreen screens of several sizes (tests/data/ecran-*.json).
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QTest>
#include <QToolTip>
#include <cmath>
#include <cstring>

#include "board/board_window.h"
#include "board/fonts.h"
#include "board/pictures.h"
#include "common/scale.h"
#include "tests/fakes.h"

using namespace velistra::board;
using velistra::test::FakeSounds;

namespace {

const velistra::Disposition* ligne(const char* nom, int index = -1) {
    for (const velistra::Disposition& d : velistra::Disposition_Form1())
        if (std::strcmp(d.Nom, nom) == 0 && d.Index == index) return &d;
    return nullptr;
}

int px(int twips, double f) {
    return int(std::lround(twips * f / 15));
}

// The factor expected on a screen of that logical width, as the players' screens are.
double attendu(int largeur) {
    switch (largeur) {
        case 1920:
            return 1.8;  // 1080 / 600
        case 1280:
            return 4.0 / 3;  // 800 / 600
        case 800:
            return 1;
    }
    return 0;
}

// Where the opaque pixels of `picture` lie in `shown`, at any offset up to `marge`: the
// number of them that differ there at the best offset.
int ecarts(const QImage& shown, const QImage& picture, int marge) {
    int mieux = INT_MAX;
    for (int dy = 0; dy <= marge; ++dy)
        for (int dx = 0; dx <= marge; ++dx) {
            int n = 0;
            for (int y = 0; y < picture.height() && n < mieux; ++y)
                for (int x = 0; x < picture.width(); ++x) {
                    const QRgb p = picture.pixel(x, y);
                    if (qAlpha(p) != 255) continue;
                    const QPoint at(x + dx, y + dy);
                    if (!shown.rect().contains(at) || shown.pixel(at) != p) ++n;
                }
            mieux = std::min(mieux, n);
        }
    return mieux;
}

}  // namespace

class TestBoardScale : public QObject {
    Q_OBJECT

    FakeSounds sons;
    std::unique_ptr<BoardWindow> fenetre;
    double f = 0;

    QWidget* element(const char* nom, int index = -1) { return fenetre->element(nom, index); }

  private slots:
    void initTestCase() {
        useBundledFonts();
        const QSize ecran = QGuiApplication::primaryScreen()->geometry().size();
        f = attendu(ecran.width());
        QVERIFY2(f != 0, "a screen of no known size");
        // The game takes the fit when nothing asks otherwise.
        qunsetenv("VELISTRA_ECHELLE");
        QCOMPARE(velistra::common::Scale::factor(), velistra::common::Scale::fit(ecran.width(), ecran.height()));
        QVERIFY(std::abs(velistra::common::Scale::factor() - f) < 1e-9);
    }
    void init() {
        velistra::common::Scale::set(f);
        fenetre = std::make_unique<BoardWindow>(&sons);
        fenetre->show();
        QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
    }
    void cleanup() { fenetre.reset(); }

    void fitOfAScreen_data() {
        QTest::addColumn<QSize>("ecran");
        QTest::addColumn<double>("facteur");
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 1.8;
        QTest::newRow("1280x800") << QSize(1280, 800) << 1.3333;
        QTest::newRow("800x600") << QSize(800, 600) << 1.0;
        QTest::newRow("1024x768") << QSize(1024, 768) << 1.28;
        QTest::newRow("portrait 1080x1920") << QSize(1080, 1920) << 1.35;
        QTest::newRow("tiny, kept legible") << QSize(200, 150) << 0.5;
    }
    void fitOfAScreen() {
        QFETCH(QSize, ecran);
        QFETCH(double, facteur);
        QCOMPARE(std::round(velistra::common::Scale::fit(ecran.width(), ecran.height()) * 1e4) / 1e4, facteur);
    }

    void factorWrittenByThePlayer_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<double>("facteur");  // 0: none, the fit instead
        QTest::newRow("1") << "1" << 1.0;
        QTest::newRow("1.5") << "1.5" << 1.5;
        QTest::newRow("comma") << " 1,5 " << 1.5;
        QTest::newRow("too big") << "12" << velistra::common::Scale::Max;
        QTest::newRow("too small") << "0.1" << velistra::common::Scale::Min;
        QTest::newRow("zero") << "0" << 0.0;
        QTest::newRow("negative") << "-2" << 0.0;
        QTest::newRow("word") << "grand" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("nan") << "nan" << 0.0;
    }
    void factorWrittenByThePlayer() {
        QFETCH(QString, texte);
        QFETCH(double, facteur);
        QCOMPARE(velistra::common::Scale::parse(texte.toUtf8().constData()).value_or(0), facteur);
    }

    // Placed, sized and lettered at the factor; a screen reader is told the same places.
    void elementsAtTheScale_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<int>("index");
        QTest::newRow("dice panel") << "Frame_Dés" << -1;
        QTest::newRow("die, in the panel") << "IMAG_2_Dés" << 0;
        QTest::newRow("message line") << "Lab_Messages" << -1;
        QTest::newRow("account") << "Label4" << 1;
        QTest::newRow("owner marker") << "Label10" << 5;
        QTest::newRow("token marker") << "Shape1" << 25;
        QTest::newRow("banknote") << "Imag_Distrib_B" << 5;
        QTest::newRow("door") << "Bouton_Quitter" << -1;
        QTest::newRow("button") << "Ajouter_1_joueur" << -1;
    }
    void elementsAtTheScale() {
        QFETCH(QString, nom);
        QFETCH(int, index);
        const QByteArray n = nom.toUtf8();
        const velistra::Disposition* d = ligne(n.constData(), index);
        QVERIFY(d);
        QWidget* w = element(n.constData(), index);
        QVERIFY(w);
        QCOMPARE(w->geometry(), QRect(px(d->Left, f), px(d->Top, f), px(d->Width, f),
                                      px(dynamic_cast<ElementView*>(w)->state().Height, f)));
        QCOMPARE(w->font().pixelSize(), int(std::lround(d->Police.Points * 96 / 72 * f)));
        QPoint origine(px(d->Left, f), px(d->Top, f));
        for (const char* c = d->Conteneur; c; c = ligne(c)->Conteneur)
            origine += QPoint(px(ligne(c)->Left, f), px(ligne(c)->Top, f));
        if (w->isVisible())  // a hidden element has no place on the screen
            QCOMPARE(QAccessible::queryAccessibleInterface(w)->rect(),
                     QRect(fenetre->mapToGlobal(origine), w->size()));
    }

    // A card grows by the rules' heights in twips, at the factor.
    void cardGrowsAtTheScale() {
        velistra::Form1& m = fenetre->model();
        m.Label_Chance.Visible = true;
        m.Label_Chance.Height = 1395;
        fenetre->synchronize();
        QCOMPARE(element("Label_Chance")->height(), px(1395, f));
    }

    // Drawn from the picture's drawing at its size on the screen: the opaque pixels are the
    // drawing's own, which a bitmap of the layout's size blown up would not give.
    void picturesDrawnAtTheScale_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("image");
        QTest::newRow("door") << "Bouton_Quitter"
                              << "porte";
        QTest::newRow("help button") << "Command1"
                                     << "aide";
        QTest::newRow("banknote") << "Imag_Distrib_B"
                                  << "billet5";
    }
    void picturesDrawnAtTheScale() {
        QFETCH(QString, nom);
        QFETCH(QString, image);
        QWidget* w = nom == "Imag_Distrib_B" ? element("Imag_Distrib_B", 5)
                                             : element(nom.toUtf8().constData());
        const qreal ratio = w->devicePixelRatioF();
        const QSize taille = scaledSize(image);
        QCOMPARE(taille, QSize(int(std::lround(naturalSize(image).width() * f)),
                               int(std::lround(naturalSize(image).height() * f))));
        const QImage vu = w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // Inside its sunken border, two lines of a pixel of the layout each, at the most.
        const int bord = dynamic_cast<ElementView*>(w)->state().BorderStyle == 1
                             ? 2 * std::max(1, int(std::lround(f)))
                             : 0;
        const QSize montre = taille.boundedTo(w->size() - QSize(2 * bord, 2 * bord));

        QImage dessin(montre * ratio, QImage::Format_ARGB32_Premultiplied);
        dessin.fill(Qt::transparent);
        QSvgRenderer svg(QStringLiteral(":/pictures/%1.svg").arg(image));
        QVERIFY(svg.isValid());
        {
            QPainter p(&dessin);
            svg.render(&p, QRectF(QPointF(), QSizeF(dessin.size())));
        }
        const QImage agrandi =
            drawPicture(image, 1)
                .scaled(dessin.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_ARGB32);
        dessin = dessin.convertToFormat(QImage::Format_ARGB32);
        const int marge = std::max(vu.width() - dessin.width(), vu.height() - dessin.height());
        const int net = ecarts(vu, dessin, std::max(0, marge));
        const int flou = ecarts(vu, agrandi, std::max(0, marge));
        QCOMPARE(net, 0);
        // The check tells the two apart: the blown-up bitmap is not what is shown.
        if (f != 1) QVERIFY(flou > 0);
    }

    // Ctrl and + or − a tenth up or down, Ctrl and 0 back to the fit; everything follows.
    void keysChangeTheScale() {
        const QSize ecran = fenetre->screen()->geometry().size();
        const velistra::Disposition* porte = ligne("Bouton_Quitter");
        const auto touche = [&](Qt::Key k) {
            QTest::keyClick(fenetre.get(), k, Qt::ControlModifier);
            return velistra::common::Scale::factor();
        };
        const auto suit = [&](double g) {
            return element("Bouton_Quitter")->geometry() ==
                       QRect(px(porte->Left, g), px(porte->Top, g), px(porte->Width, g),
                             px(porte->Height, g)) &&
                   element("Lab_Messages")->font().pixelSize() ==
                       int(std::lround(ligne("Lab_Messages")->Police.Points * 96 / 72 * g));
        };
        const double bas = touche(Qt::Key_Minus);
        QCOMPARE(bas, velistra::common::Scale::step(f, -1));
        QVERIFY(bas < f);
        QVERIFY(suit(bas));
        const double haut = touche(Qt::Key_Plus);
        QVERIFY(haut > bas);
        QVERIFY(suit(haut));
        QCOMPARE(touche(Qt::Key_0), velistra::common::Scale::fit(ecran.width(), ecran.height()));
        QVERIFY(suit(f));
    }

    // Ctrl and + stop where the board still fits the screen: every element, the door in
    // the bottom right corner and the bottom row too, stays within reach of the eye.
    void biggestStillFits() {
        const QRect ecran = fenetre->screen()->geometry();
        velistra::common::Scale::set(velistra::common::Scale::Min);
        fenetre->setScale(velistra::common::Scale::Min);
        double avant = 0;
        for (int i = 0; i < 60 && velistra::common::Scale::factor() != avant; ++i) {
            avant = velistra::common::Scale::factor();
            QTest::keyClick(fenetre.get(), Qt::Key_Plus, Qt::ControlModifier);
        }
        QCOMPARE(velistra::common::Scale::factor(), velistra::common::Scale::fit(ecran.width(), ecran.height()));
        for (QWidget* w : fenetre->findChildren<QWidget*>()) {
            if (!w->isVisible() || w->objectName().isEmpty() || w->size().isEmpty()) continue;
            const QRect r(w->mapTo(fenetre->window(), QPoint(0, 0)), w->size());
            QVERIFY2(QRect(QPoint(0, 0), ecran.size()).contains(r),
                     qPrintable(w->objectName()));
        }
    }

    // The board's tooltips are lettered at the factor, as its labels are.
    void toolTipsAtTheScale() {
        QWidget* de = element("IMAG_2_Dés", 0);
        QVERIFY(!de->toolTip().isEmpty());
        const auto montre = [&] {
            QToolTip::showText(de->mapToGlobal(QPoint(2, 2)), de->toolTip(), de);
            QLabel* bulle = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->inherits("QTipLabel") && w->isVisible()) bulle = qobject_cast<QLabel*>(w);
            const QFont lettre = bulle ? bulle->font() : QFont();
            QToolTip::hideText();
            return lettre;
        };
        const QFont a = montre();
        fenetre->setScale(1);
        const QFont un = montre();
        fenetre->setScale(f);
        QVERIFY(a.pointSizeF() > 0 || a.pixelSize() > 0);
        const double taille = a.pointSizeF() > 0 ? a.pointSizeF() : a.pixelSize();
        const double base = un.pointSizeF() > 0 ? un.pointSizeF() : un.pixelSize();
        QVERIFY2(std::abs(taille - base * f) <= 1,
                 qPrintable(QStringLiteral("%1 at %2, %3 at 1").arg(taille).arg(f).arg(base)));
    }

    void stepsOnTheTenths_data() {
        QTest::addColumn<double>("depuis");
        QTest::addColumn<double>("haut");
        QTest::addColumn<double>("bas");
        QTest::newRow("fit of 1280x800") << 4.0 / 3 << 1.4 << 1.3;
        QTest::newRow("1.8") << 1.8 << 1.9 << 1.7;
        QTest::newRow("largest") << velistra::common::Scale::Max << velistra::common::Scale::Max << 3.9;
        QTest::newRow("smallest") << velistra::common::Scale::Min << 0.6 << velistra::common::Scale::Min;
    }
    void stepsOnTheTenths() {
        QFETCH(double, depuis);
        QFETCH(double, haut);
        QFETCH(double, bas);
        QVERIFY(std::abs(velistra::common::Scale::step(depuis, 1) - haut) < 1e-9);
        QVERIFY(std::abs(velistra::common::Scale::step(depuis, -1) - bas) < 1e-9);
    }
};

QTEST_MAIN(TestBoardScale)
#include "tst_board_scale.moc"
