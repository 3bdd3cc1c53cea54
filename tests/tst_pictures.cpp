// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The bundled pictures: their sizes, the die faces, and the board drawn pixel for pixel.
#include <QColor>
#include <QFile>
#include <QRegularExpression>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>
#include <string_view>

#include "board/fonts.h"
#include "rules/layout.h"

namespace {

const QColor Fond(222, 255, 214);

struct Street {
    int Case;
    QColor Bande;
};

// Streets and the colour of their group.
const Street Rues[] = {
    {1, {222, 0, 255}},  {3, {222, 0, 255}},  {6, {0, 189, 255}},  {8, {0, 189, 255}},
    {9, {0, 189, 255}},  {11, {0, 132, 255}}, {13, {0, 132, 255}}, {14, {0, 132, 255}},
    {16, {255, 123, 8}}, {18, {255, 123, 8}}, {19, {255, 123, 8}}, {21, {255, 8, 0}},
    {23, {255, 8, 0}},   {24, {255, 8, 0}},   {26, {206, 189, 0}}, {28, {206, 189, 0}},
    {29, {206, 189, 0}}, {31, {33, 189, 0}},  {32, {33, 189, 0}},  {34, {33, 189, 0}},
    {37, {0, 0, 255}},   {39, {0, 0, 255}},
};

QImage rendu(const QString& nom, int echelle = 1) {
    QSvgRenderer svg(QStringLiteral(":/pictures/%1.svg").arg(nom));
    QImage image(svg.defaultSize() * echelle, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    svg.render(&p);
    return image;
}

// Inside of square i, without its grid lines: corners 68 x 68, the others 48 across.
QRect interieur(int i) {
    if (i % 10 == 0) return {i == 10 || i == 20 ? 524 : 4, i >= 20 ? 524 : 4, 68, 68};
    if (i < 10) return {74 + 50 * (i - 1), 4, 48, 68};
    if (i < 20) return {524, 74 + 50 * (i - 11), 68, 48};
    if (i < 30) return {524 - 50 * (i - 20), 524, 48, 68};
    return {4, 524 - 50 * (i - 30), 68, 48};
}

// The 20-pixel band along the edge of square i that faces the centre.
QRect bande(int i) {
    const QRect r = interieur(i);
    if (i < 10) return {r.left(), 52, 48, 20};
    if (i < 20) return {524, r.top(), 20, 48};
    if (i < 30) return {r.left(), 524, 48, 20};
    return {52, r.top(), 20, 48};
}

QColor couleurDeBande(int i) {
    for (const Street& r : Rues)
        if (r.Case == i) return r.Bande;
    return {};
}

// The four one-pixel edges of r.
QList<QRect> bords(const QRect& r) {
    return {{r.left(), r.top(), r.width(), 1},
            {r.left(), r.bottom(), r.width(), 1},
            {r.left(), r.top(), 1, r.height()},
            {r.right(), r.top(), 1, r.height()}};
}

// The first pixel of r that differs from attendu(pixel), told for the failure message;
// empty when there is none.
template <typename Expected>
QString ecart(const QImage& image, const QRect& r, Expected attendu) {
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            if (c != attendu(QPoint(x, y)))
                return QStringLiteral("%1,%2 is (%3,%4,%5,%6)")
                    .arg(x)
                    .arg(y)
                    .arg(qRed(c))
                    .arg(qGreen(c))
                    .arg(qBlue(c))
                    .arg(qAlpha(c));
        }
    return {};
}

QString ecart(const QImage& image, const QRect& r, QRgb c) {
    return ecart(image, r, [c](QPoint) { return c; });
}

// Number of 4-connected patches of near-white pixels.
int tachesBlanches(QImage image) {
    int taches = 0;
    const auto blanc = [&](QPoint q) {
        const QRgb c = image.pixel(q);
        return qAlpha(c) > 200 && qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200;
    };
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (!blanc({x, y})) continue;
            ++taches;
            QList<QPoint> pile{{x, y}};
            while (!pile.isEmpty()) {
                const QPoint q = pile.takeLast();
                if (!image.rect().contains(q) || !blanc(q)) continue;
                image.setPixel(q, qRgb(0, 0, 0));
                pile << q + QPoint(1, 0) << q - QPoint(1, 0) << q + QPoint(0, 1)
                     << q - QPoint(0, 1);
            }
        }
    return taches;
}

}  // namespace

class TestPictures : public QObject {
    Q_OBJECT
    QImage plateau;

  private slots:
    void initTestCase() {
        velistra::board::useBundledFonts();
        plateau = rendu(QStringLiteral("plateau"));
    }

    // Every picture loads and has the size the window lays it out at.
    void picturesHaveTheirNaturalSize_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QSize>("taille");
        QTest::newRow("plateau") << "plateau" << QSize(595, 594);
        QTest::newRow("aide") << "aide" << QSize(46, 18);
        QStringList icones{"billet", "porte", "globe", "globe_pointeur", "icone"};
        for (int i = 1; i <= 6; ++i) icones << QStringLiteral("de%1").arg(i);
        for (int i = 0; i <= 8; ++i) icones << QStringLiteral("billet%1").arg(i);
        for (const QString& nom : icones) QTest::newRow(qPrintable(nom)) << nom << QSize(32, 32);
    }
    void picturesHaveTheirNaturalSize() {
        QFETCH(QString, nom);
        QFETCH(QSize, taille);
        QSvgRenderer svg(QStringLiteral(":/pictures/%1.svg").arg(nom));
        QVERIFY(svg.isValid());
        QCOMPARE(svg.defaultSize(), taille);
    }

    // Die face n shows n separate white pips.
    void dieFacesShowTheirPips_data() {
        QTest::addColumn<int>("points");
        for (int n = 1; n <= 6; ++n) QTest::newRow(qPrintable(QStringLiteral("de%1").arg(n))) << n;
    }
    void dieFacesShowTheirPips() {
        QFETCH(int, points);
        QCOMPARE(tachesBlanches(rendu(QStringLiteral("de%1").arg(points), 4)), points);
    }

    // Each banknote shows its own value, so no two of them look alike.
    void banknotesAreAllDifferent() {
        QList<QImage> billets{rendu(QStringLiteral("billet"))};
        for (int i = 0; i <= 8; ++i) billets << rendu(QStringLiteral("billet%1").arg(i));
        for (qsizetype a = 0; a < billets.size(); ++a)
            for (qsizetype b = a + 1; b < billets.size(); ++b)
                QVERIFY2(billets[a] != billets[b],
                         qPrintable(QStringLiteral("%1 = %2").arg(a).arg(b)));
    }

    // Each banknote's picture carries its value as its own label, and draws it: without
    // its text the picture is another.
    void banknotesShowTheirValue_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("valeur");
        const char* valeurs[9] = {"1", "2", "5", "10", "20", "50", "100", "200", "500"};
        for (int i = 0; i <= 8; ++i) {
            const QString nom = QStringLiteral("billet%1").arg(i);
            QTest::newRow(qPrintable(nom)) << nom << valeurs[i];
        }
    }
    void banknotesShowTheirValue() {
        QFETCH(QString, nom);
        QFETCH(QString, valeur);
        QFile f(QStringLiteral(":/pictures/%1.svg").arg(nom));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(f.readAll());
        static const QRegularExpression texte(QStringLiteral("<text[^>]*>([^<]*)</text>"));
        QStringList lus;
        for (const QRegularExpressionMatch& m : texte.globalMatch(svg)) lus << m.captured(1);
        QVERIFY2(!lus.isEmpty() && lus.count(valeur) == lus.size(), qPrintable(lus.join(", ")));

        auto dessin = [](const QString& source) {
            QSvgRenderer r(source.toUtf8());
            QImage image(r.defaultSize() * 4, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            QPainter p(&image);
            r.render(&p);
            return image;
        };
        QString sans = svg;
        sans.remove(texte);
        QVERIFY(dessin(svg) != dessin(sans));
    }

    // The help picture lies on the board's pale green, which shows all round the word.
    void helpPictureLiesOnTheBoardGreen() {
        const QImage aide = rendu(QStringLiteral("aide"));
        for (const QRect& bord : bords(aide.rect())) {
            const QString e = ecart(aide, bord, Fond.rgb());
            QVERIFY2(e.isEmpty(), qPrintable(e));
        }
    }

    // Grid lines are black bars 2 pixels wide over their whole length.
    void gridLinesAreBlack_data() {
        QTest::addColumn<QRect>("trait");
        QTest::newRow("outer top") << QRect(2, 2, 592, 2);
        QTest::newRow("outer bottom") << QRect(2, 592, 592, 2);
        QTest::newRow("outer left") << QRect(2, 2, 2, 592);
        QTest::newRow("outer right") << QRect(592, 2, 2, 592);
        for (int k : {72, 522}) {
            QTest::newRow(qPrintable(QStringLiteral("across %1").arg(k))) << QRect(k, 2, 2, 592);
            QTest::newRow(qPrintable(QStringLiteral("down %1").arg(k))) << QRect(2, k, 592, 2);
        }
        for (int k = 122; k <= 472; k += 50) {
            QTest::newRow(qPrintable(QStringLiteral("top %1").arg(k))) << QRect(k, 2, 2, 72);
            QTest::newRow(qPrintable(QStringLiteral("bottom %1").arg(k))) << QRect(k, 522, 2, 72);
            QTest::newRow(qPrintable(QStringLiteral("left %1").arg(k))) << QRect(2, k, 72, 2);
            QTest::newRow(qPrintable(QStringLiteral("right %1").arg(k))) << QRect(522, k, 72, 2);
        }
    }
    void gridLinesAreBlack() {
        QFETCH(QRect, trait);
        const QString e = ecart(plateau, trait, qRgb(0, 0, 0));
        QVERIFY2(e.isEmpty(), qPrintable(e));
    }

    // A street's band fills the 20 pixels along its inner edge in the group's colour.
    void bandsHaveTheirGroupColour_data() {
        QTest::addColumn<int>("carre");
        QTest::addColumn<QColor>("couleur");
        for (const Street& r : Rues)
            QTest::newRow(qPrintable(QString::number(r.Case))) << r.Case << r.Bande;
    }
    void bandsHaveTheirGroupColour() {
        QFETCH(int, carre);
        QFETCH(QColor, couleur);
        const QString e = ecart(plateau, bande(carre), couleur.rgb());
        QVERIFY2(e.isEmpty(), qPrintable(e));
    }

    // Along the grid lines, inside each square and the centre, only the board's pale green
    // or the street's band shows: lines are no wider than 2 pixels and drawings keep off them.
    void squareEdgesAreClear_data() {
        QTest::addColumn<QRect>("dedans");
        QTest::addColumn<QRect>("bandeau");
        QTest::addColumn<QColor>("couleur");
        for (int i = 0; i < 40; ++i) {
            const QColor c = couleurDeBande(i);
            QTest::newRow(qPrintable(QString::number(i)))
                << interieur(i) << (c.isValid() ? bande(i) : QRect()) << c;
        }
        QTest::newRow("centre") << QRect(74, 74, 448, 448) << QRect() << QColor();
    }
    void squareEdgesAreClear() {
        QFETCH(QRect, dedans);
        QFETCH(QRect, bandeau);
        QFETCH(QColor, couleur);
        const auto attendu = [&](QPoint q) {
            return bandeau.contains(q) ? couleur.rgb() : Fond.rgb();
        };
        for (const QRect& bord : bords(dedans)) {
            const QString e = ecart(plateau, bord, attendu);
            QVERIFY2(e.isEmpty(), qPrintable(e));
        }
    }

    // The game's name and the two card piles fill their boxes, and nothing else is drawn
    // in the centre.
    void centreDrawingsFillTheirBoxes_data() {
        QTest::addColumn<QRect>("zone");
        QTest::addColumn<QRect>("dessin");
        QTest::addColumn<int>("marge");
        QTest::newRow("name") << QRect(QPoint(74, 74), QPoint(521, 365))
                              << QRect(QPoint(160, 309), QPoint(443, 352)) << 4;
        QTest::newRow("Chance") << QRect(QPoint(74, 366), QPoint(296, 521))
                                << QRect(QPoint(145, 378), QPoint(288, 471)) << 1;
        QTest::newRow("Community Chest") << QRect(QPoint(297, 366), QPoint(521, 521))
                                         << QRect(QPoint(305, 378), QPoint(448, 471)) << 1;
    }
    void centreDrawingsFillTheirBoxes() {
        QFETCH(QRect, zone);
        QFETCH(QRect, dessin);
        QFETCH(int, marge);
        QRect trouve;
        for (int y = zone.top(); y <= zone.bottom(); ++y)
            for (int x = zone.left(); x <= zone.right(); ++x)
                if (plateau.pixel(x, y) != Fond.rgb()) trouve |= QRect(x, y, 1, 1);
        const QString vu = QStringLiteral("drawn over %1,%2 .. %3,%4")
                               .arg(trouve.left())
                               .arg(trouve.top())
                               .arg(trouve.right())
                               .arg(trouve.bottom());
        QVERIFY2(dessin.adjusted(-marge, -marge, marge, marge).contains(trouve), qPrintable(vu));
        QVERIFY2(trouve.contains(dessin.adjusted(marge, marge, -marge, -marge)), qPrintable(vu));
    }

    // The board's own texts and drawings keep out from under the owner markers: an owner's
    // number lies on the square's plain green, its band or a grid line, nothing else.
    void ownerMarkersLieOnClearBoard_data() {
        QTest::addColumn<QRect>("marque");
        QTest::addColumn<QColor>("couleur");
        const auto pixels = [](int twips) { return (2 * twips + 15) / 30; };
        for (const velistra::Disposition& d : velistra::Disposition_Form1()) {
            if (std::string_view(d.Nom) != "Label10" || d.Index > 39 || !d.Transparent) continue;
            QTest::newRow(qPrintable(QString::number(d.Index)))
                << QRect(pixels(d.Left), pixels(d.Top), pixels(d.Width), pixels(d.Height))
                << couleurDeBande(d.Index);
        }
    }
    void ownerMarkersLieOnClearBoard() {
        QFETCH(QRect, marque);
        QFETCH(QColor, couleur);
        // Any clear colour is what is expected there; anything else differs from the green.
        const auto attendu = [&](QPoint q) {
            const QRgb c = plateau.pixel(q);
            const bool clair =
                c == Fond.rgb() || c == qRgb(0, 0, 0) || (couleur.isValid() && c == couleur.rgb());
            return clair ? c : Fond.rgb();
        };
        const QString e = ecart(plateau, marque, attendu);
        QVERIFY2(e.isEmpty(), qPrintable(e));
    }

    // Around the board the picture is transparent, so the window's green shows through.
    void outsideTheBoardIsTransparent_data() {
        QTest::addColumn<QRect>("marge");
        QTest::newRow("above") << QRect(0, 0, 595, 2);
        QTest::newRow("left") << QRect(0, 0, 2, 594);
        QTest::newRow("right") << QRect(594, 0, 1, 594);
    }
    void outsideTheBoardIsTransparent() {
        QFETCH(QRect, marge);
        const QString e = ecart(plateau, marge, qRgba(0, 0, 0, 0));
        QVERIFY2(e.isEmpty(), qPrintable(e));
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
