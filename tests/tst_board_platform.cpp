// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt platform of the rules, the fonts, units and pictures of the board window.
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QResource>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QSvgRenderer>
#include <QTimer>
#include <QtTest>
#include <QtEndian>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

#include "board/elements.h"
#include "board/fonts.h"
#include "board/kept_pictures.h"
#include "board/pictures.h"
#include "board/qt_platform.h"
#include "board/time_format.h"
#include "common/scale.h"
#include "rules/form1.h"

using namespace velistra;
using namespace velistra::board;

namespace {

// The picture drawn from its source straight into `pixels` device pixels, transparent
// around: what every way of showing it must give.
QImage dessinDe(const QString& nom, QSize pixels, qreal ratio = 1) {
    QSvgRenderer svg(QStringLiteral(":/pictures/%1.svg").arg(nom));
    QImage dessin(pixels, QImage::Format_ARGB32_Premultiplied);
    dessin.fill(Qt::transparent);
    {
        QPainter p(&dessin);
        svg.render(&p, QRectF(QPointF(0, 0), pixels));
    }
    dessin.setDevicePixelRatio(ratio);
    return dessin;
}

// The user's cache folder, a new empty one for as long as it lives.
class FreshCache {
    QTemporaryDir dossier;
    QByteArray avant = qgetenv("XDG_CACHE_HOME");

  public:
    FreshCache() { qputenv("XDG_CACHE_HOME", dossier.path().toUtf8()); }
    ~FreshCache() { qputenv("XDG_CACHE_HOME", avant); }
    QString chemin() const { return dossier.path(); }
};

// One start: the board and an icon drawn ahead and taken, then what was drawn kept once
// the thread is done. What the board showed.
QImage demarrage(QSize plateau) {
    QPixmapCache::clear();
    PicturesAhead avance;
    avance.start({{"plateau", plateau, 1}, {"icone", QSize(48, 48), 1}, {"aide", QSize(61, 24), 1}});
    const QImage montre = avance.take("plateau", plateau, 1).toImage();
    avance.take("icone", QSize(48, 48), 1);
    avance.take("aide", QSize(61, 24), 1);  // opaque: its pixmap holds no alpha
    avance.keepDrawn();
    return montre.convertToFormat(QImage::Format_ARGB32);
}

QByteArray lu(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ecrit(const QString& chemin, const QByteArray& octets) {
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(octets), octets.size());
}

// CRC-32 of zip and PNG, bit by bit: the kept pictures' check, worked out apart.
quint32 crc32(const char* p, qsizetype n) {
    quint32 c = 0xffffffffu;
    for (qsizetype i = 0; i < n; ++i) {
        c ^= uchar(p[i]);
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
}

// Whether `chemin` is a regular file itself, not a link to one.
bool fichierLui(const QString& chemin) {
    struct stat st {};
    return ::lstat(QFile::encodeName(chemin).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// A start with a pipe where a kept picture is read or written: should it wait on the pipe
// for longer than a start takes, the pipe is opened at its other end so that it goes on,
// and the start counts as stuck.
class PipeWatch {
    std::mutex m;
    std::condition_variable fin;
    bool fini = false, bloque = false;
    std::thread veille;

  public:
    explicit PipeWatch(const QString& chemin) {
        veille = std::thread([this, c = QFile::encodeName(chemin)] {
            std::unique_lock verrou(m);
            if (fin.wait_for(verrou, std::chrono::seconds(20), [&] { return fini; })) return;
            bloque = true;
            const int lit = ::open(c.constData(), O_RDONLY | O_NONBLOCK);
            const int ecrit = ::open(c.constData(), O_WRONLY | O_NONBLOCK);
            if (ecrit >= 0) ::close(ecrit);  // a reader waiting in open() goes on, to the end
            char poubelle[65536];
            while (!fin.wait_for(verrou, std::chrono::milliseconds(10), [&] { return fini; }))
                while (lit >= 0 && ::read(lit, poubelle, sizeof poubelle) > 0) {
                }
            if (lit >= 0) ::close(lit);
        });
    }
    // Whether the start had to be set going again.
    bool finished() {
        {
            const std::lock_guard verrou(m);
            fini = true;
        }
        fin.notify_all();
        veille.join();
        return !bloque;
    }
    ~PipeWatch() {
        if (veille.joinable()) finished();
    }
};

}  // namespace

class TestBoardPlatform : public QObject {
    Q_OBJECT

    QWidget fenetre;
    QStringList journal;
    QtPlatform plateforme{fenetre, [this] { journal << "synchronize"; }};

    // What a box shows, measured while it is open at the factor `f`.
    struct Box {
        bool vue = false;
        QFont police;
        QRect cadre;           // on the screen
        QList<QRect> boutons;  // the rest in the box
        QList<QSize> signesBoutons;
        QRect texte, cadreSigne;
        QImage signe;
        int lignes = 0;
        bool texteEntier = false;
    };
    Box boite(bool question, const QString& titre, const QString& texte, double f) {
        common::Scale::set(f);
        Box m;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            m.vue = true;
            m.police = box->font();
            m.cadre = box->frameGeometry();
            const QMargins bord(box->geometry().left() - m.cadre.left(),
                                box->geometry().top() - m.cadre.top(), 0, 0);
            const auto dans = [&](QWidget* w) {
                return QRect(w->mapTo(box, QPoint(0, 0)) + QPoint(bord.left(), bord.top()),
                             w->size());
            };
            for (QAbstractButton* b : box->buttons()) {
                m.boutons << dans(b);
                m.signesBoutons << b->iconSize();
            }
            auto* label = box->findChild<QLabel*>("qt_msgbox_label");
            auto* signe = box->findChild<QLabel*>("qt_msgboxex_icon_label");
            if (label) {
                m.texte = dans(label);
                m.lignes = label->height() / QFontMetrics(label->font()).lineSpacing();
                m.texteEntier = label->wordWrap()
                                    ? label->heightForWidth(label->width()) <= label->height()
                                    : label->sizeHint().width() <= label->width();
            }
            if (signe) {
                m.cadreSigne = dans(signe);
                m.signe = signe->pixmap().toImage();
            }
            box->button(question ? QMessageBox::No : QMessageBox::Ok)->click();
        });
        if (question)
            plateforme.Confirmer(titre.toStdString(), texte.toStdString());
        else
            plateforme.MsgBox(texte.toStdString());
        common::Scale::set(1);
        return m;
    }

  private slots:
    void initTestCase() {
        QApplication::setApplicationDisplayName("Velistra multimédia");
        useBundledFonts();
    }
    void init() { journal.clear(); }

    // Seconds are always written: from the short format, the long one without time zone,
    // or added after the minutes.
    void timeFormatWithSeconds_data() {
        QTest::addColumn<QString>("court");
        QTest::addColumn<QString>("long_");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("short has seconds") << "HH:mm:ss"
                                           << "HH:mm:ss t"
                                           << "HH:mm:ss";
        QTest::newRow("long without zone") << "HH:mm"
                                           << "HH:mm:ss t"
                                           << "HH:mm:ss";
        QTest::newRow("zone in front") << "h:mm AP"
                                       << "t h:mm:ss AP"
                                       << "h:mm:ss AP";
        QTest::newRow("quoted letters kept") << "H 'h' mm"
                                             << "H 'h' mm 'et' ss t"
                                             << "H 'h' mm 'et' ss";
        QTest::newRow("quoted s is no second") << "HH:mm 'as'"
                                               << "HH:mm 'as' t"
                                               << "HH:mm:ss 'as'";
        QTest::newRow("single m") << "H.m"
                                  << "H.m"
                                  << "H.m:ss";
    }
    void timeFormatWithSeconds() {
        QFETCH(QString, court);
        QFETCH(QString, long_);
        QFETCH(QString, attendu);
        QCOMPARE(board::timeFormatWithSeconds(court, long_), attendu);
    }

    // A time of day is written with its minutes and seconds.
    void timeOfDayHasSeconds() {
        const QString texte = QString::fromStdString(plateforme.Texte_Heure({9, 5, 7}));
        QVERIFY2(texte.contains("05") && texte.contains("07"), qPrintable(texte));
        const TimeOfDay maintenant = plateforme.Time();
        QVERIFY(maintenant.H >= 0 && maintenant.H < 24 && maintenant.S < 60);
    }

    // Once seeded, draws are spread over [0, 1) and never reach 1.
    void drawsFromTheUnitInterval() {
        plateforme.Randomize();
        std::set<double> vus;
        double somme = 0;
        for (int i = 0; i < 2000; ++i) {
            const double r = plateforme.Rnd();
            QVERIFY(r >= 0 && r < 1);
            vus.insert(r);
            somme += r;
        }
        QVERIFY(vus.size() > 1900);
        QVERIFY(somme / 2000 > 0.4 && somme / 2000 < 0.6);
    }

    // A draw source set for a test replaces the generator.
    void drawsCanBeScripted() {
        QList<double> tirages{0.25, 0.75};
        plateforme.setRandomSource([&] { return tirages.takeFirst(); });
        QCOMPARE(plateforme.Rnd(), 0.25);
        QCOMPARE(plateforme.Rnd(), 0.75);
        plateforme.setRandomSource(nullptr);
        QVERIFY(plateforme.Rnd() < 1);
    }

    // A pump synchronizes, then handles what arrives meanwhile, at any time scale.
    void pumpLetsEventsIn_data() {
        QTest::addColumn<double>("echelle");
        QTest::addColumn<int>("micro");
        QTest::newRow("scale 0") << 0.0 << 100000;
        QTest::newRow("shorter than a millisecond") << 1.0 << 100;
        QTest::newRow("real time") << 1.0 << 100000;
    }
    void pumpLetsEventsIn() {
        QFETCH(double, echelle);
        QFETCH(int, micro);
        plateforme.setTimeScale(echelle);
        QTimer::singleShot(0, this, [this] { journal << "event"; });
        plateforme.Pomper(std::chrono::microseconds(micro));
        QCOMPARE(journal, (QStringList{"synchronize", "event"}));
        plateforme.setTimeScale(1);
    }

    // A timer that falls due during a long pump runs before the pump returns.
    void pumpRunsTimersMeanwhile() {
        QTimer::singleShot(5, this, [this] { journal << "timer"; });
        plateforme.Pomper(std::chrono::milliseconds(500));
        QVERIFY(journal.contains("timer"));
    }

    // Height then width are set, the size read back and the window placed, in pixels.
    void windowSizeAndPlace() {
        const QSize ecran = fenetre.screen()->geometry().size();
        QCOMPARE(plateforme.Taille_Ecran().Largeur, ecran.width());
        QCOMPARE(plateforme.Taille_Ecran().Hauteur, ecran.height());
        plateforme.Hauteur_Fenetre(300);
        plateforme.Largeur_Fenetre(400);
        QCOMPARE(plateforme.Taille_Fenetre().Largeur, 400);
        QCOMPARE(plateforme.Taille_Fenetre().Hauteur, 300);
        plateforme.Placer_Fenetre(10.4, 20.6);
        QCOMPARE(fenetre.pos(), QPoint(10, 21));
    }

    // The message box shows the text under the program's name, with OK only.
    void messageBox() {
        QString titre, texte;
        QList<QAbstractButton*> boutons;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            titre = box->windowTitle();
            texte = box->text();
            boutons = box->buttons();
            box->button(QMessageBox::Ok)->click();
        });
        plateforme.MsgBox("Tu es en faillite");
        QCOMPARE(journal, QStringList{"synchronize"});
        QCOMPARE(titre, "Velistra multimédia");
        QCOMPARE(texte, "Tu es en faillite");
        QCOMPARE(boutons.size(), 1);
    }

    // The question box returns true for Yes only; Enter answers the default, No.
    void questionBox_data() {
        QTest::addColumn<int>("touche");
        QTest::addColumn<bool>("oui");
        QTest::newRow("Y") << int(Qt::Key_Y) << true;
        QTest::newRow("N") << int(Qt::Key_N) << false;
        QTest::newRow("Enter") << int(Qt::Key_Return) << false;
    }
    void questionBox() {
        QFETCH(int, touche);
        QFETCH(bool, oui);
        QTimer::singleShot(0, this, [&] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            QTest::keyClick(box, Qt::Key(touche));
        });
        QCOMPARE(plateforme.Confirmer("titre", "question"), oui);
        QCOMPARE(journal, QStringList{"synchronize"});
    }

    // Both boxes stand centred over the window wherever it is, as wide as their title in a
    // desktop's bold title bar needs (Qt sized them by their text: the manager cut the quit
    // title).
    void boxesCentredWithWholeTitle_data() {
        QTest::addColumn<bool>("question");
        QTest::newRow("OK") << false;
        QTest::newRow("Yes/No") << true;
    }
    void boxesCentredWithWholeTitle() {
        QFETCH(bool, question);
        const QString titre = question ? QStringLiteral("- Démonstration gratuite - velistra -")
                                       : QStringLiteral("Velistra multimédia");
        fenetre.setGeometry(130, 70, 520, 410);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        QRect boite;
        QTimer::singleShot(0, this, [&] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            boite = box->frameGeometry();
            QTest::keyClick(box, Qt::Key_Escape);
            if (box->isVisible()) QTest::keyClick(box, Qt::Key_Return);
        });
        if (question)
            plateforme.Confirmer(titre.toStdString(), "   Veux tu quitter le jeu ?");
        else
            plateforme.MsgBox("Tu es en faillite");
        fenetre.hide();
        const QPoint ecart = boite.center() - fenetre.frameGeometry().center();
        QVERIFY2(ecart.manhattanLength() <= 1,
                 qPrintable(QStringLiteral("%1,%2").arg(ecart.x()).arg(ecart.y())));
        QFont gras = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        gras.setBold(true);
        gras.setPointSizeF(std::max(11.0, gras.pointSizeF()));
        // The game knows only its own face, narrower than the desktops' (DejaVu Sans Bold is a
        // fifth wider).
        QVERIFY2(boite.width() >= QFontMetrics(gras).horizontalAdvance(titre) * 6 / 5 + 64,
                 qPrintable(QString::number(boite.width())));
    }

    // At the board's factor a box keeps its shape, bigger: its letters, buttons, their signs
    // and the question's sign scale with it (the sign drawn at its size, not blown up), the
    // text stays on its lines, nothing overlaps or leaves the box, and it stays centred.
    void boxesAtTheScale_data() {
        QTest::addColumn<bool>("question");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("uneLigne");  // else wrapped within the screen at the factor
        QTest::newRow("quit") << true << "- Démonstration gratuite - velistra -"
                              << "   Veux tu quitter le jeu ?" << true;
        QTest::newRow("card 0") << true << "Paye 100 Euro ou tire une carte de Chance"
                                << "   Veux tu tirer une carte de Chance ?" << true;
        QTest::newRow("web link failed")
            << false << "Velistra multimédia"
            << "La fenêtre web ne peut pas s'ouvrir : le programme velistra-web est introuvable."
            << false;
    }
    void boxesAtTheScale() {
        QFETCH(bool, question);
        QFETCH(QString, titre);
        QFETCH(QString, texte);
        QFETCH(bool, uneLigne);
        fenetre.setGeometry(40, 30, 1200, 700);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        const Box un = boite(question, titre, texte, 1);
        const double f = 1.8;
        const Box grand = boite(question, titre, texte, f);
        fenetre.hide();
        QVERIFY(un.vue && grand.vue);

        QCOMPARE(grand.police.pointSizeF(), un.police.pointSizeF() * f);
        QCOMPARE(grand.boutons.size(), un.boutons.size());
        const auto proche = [f](QSize a, QSize b) {
            return std::abs(a.width() * f - b.width()) <= 1 &&
                   std::abs(a.height() * f - b.height()) <= 1;
        };
        for (int i = 0; i < un.boutons.size(); ++i) {
            QVERIFY2(proche(un.boutons[i].size(), grand.boutons[i].size()),
                     qPrintable(QStringLiteral("%1x%2 at 1, %3x%4 at %5")
                                    .arg(un.boutons[i].width())
                                    .arg(un.boutons[i].height())
                                    .arg(grand.boutons[i].width())
                                    .arg(grand.boutons[i].height())
                                    .arg(f)));
            QVERIFY(proche(un.signesBoutons[i], grand.signesBoutons[i]));
        }
        if (question) {
            // The style's size at the factor, drawn at that size and not blown up.
            const int cote = fenetre.style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
            const QSize taille(qRound(cote * f), qRound(cote * f));
            QCOMPARE(un.signe.deviceIndependentSize().toSize(), QSize(cote, cote));
            QCOMPARE(grand.signe.deviceIndependentSize().toSize(), taille);
            const qreal r = grand.signe.devicePixelRatio();
            const QImage dessin = dessinDe(QStringLiteral("question"), taille * r, r);
            const QImage montre = grand.signe.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QCOMPARE(montre, dessin);
            const QImage agrandi =
                un.signe.scaled(dessin.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            QVERIFY(montre != agrandi);
        }
        for (const Box& b : {un, grand}) {
            // Whole, each piece apart.
            QList<QRect> pieces = b.boutons;
            pieces << b.texte;
            if (question) pieces << b.cadreSigne;
            for (int i = 0; i < pieces.size(); ++i) {
                QVERIFY2(QRect(QPoint(0, 0), b.cadre.size()).contains(pieces[i]),
                         qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                        .arg(pieces[i].x())
                                        .arg(pieces[i].y())
                                        .arg(pieces[i].width())
                                        .arg(pieces[i].height())
                                        .arg(b.cadre.width())
                                        .arg(b.cadre.height())));
                for (int j = i + 1; j < pieces.size(); ++j)
                    QVERIFY(!pieces[i].intersects(pieces[j]));
            }
            // The text whole (on one line where it was so short), the title whole, over the
            // board's centre.
            QVERIFY(b.texteEntier);
            if (uneLigne) QVERIFY2(b.lignes == 1, qPrintable(QString::number(b.lignes)));
            QFont gras = QFontDatabase::systemFont(QFontDatabase::TitleFont);
            gras.setBold(true);
            gras.setPointSizeF(std::max(11.0, gras.pointSizeF()));
            QVERIFY(b.cadre.width() >= QFontMetrics(gras).horizontalAdvance(titre) * 6 / 5 + 64);
            QVERIFY((b.cadre.center() - fenetre.frameGeometry().center()).manhattanLength() <= 1);
        }
    }

    // The two faces of the layout are drawn with the bundled Liberation Sans, sized at 96 dpi
    // and rendered the same whatever the machine's settings; the narrower "MS Sans Serif"
    // with a squeezed one.
    void fonts_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("gras");
        QTest::addColumn<bool>("souligne");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("serre");
        QTest::newRow("default") << "MS Sans Serif" << 8.25 << false << false << 11 << true;
        QTest::newRow("bold 9.75") << "MS Sans Serif" << 9.75 << true << false << 13 << true;
        QTest::newRow("message line") << "MS Sans Serif" << 12.0 << true << false << 16 << true;
        QTest::newRow("dice panel") << "MS Sans Serif" << 18.0 << true << false << 24 << true;
        QTest::newRow("link") << "MS Sans Serif" << 8.25 << false << true << 11 << true;
        QTest::newRow("time label") << "Arial" << 9.75 << false << false << 13 << false;
    }
    void fonts() {
        QFETCH(QString, nom);
        QFETCH(double, points);
        QFETCH(bool, gras);
        QFETCH(bool, souligne);
        QFETCH(int, pixels);
        QFETCH(bool, serre);
        const QByteArray n = nom.toUtf8();
        const QFont f = qtFont({n.constData(), points, gras, souligne});
        QCOMPARE(f.family(), "Liberation Sans");
        QCOMPARE(f.pixelSize(), pixels);
        QCOMPARE(f.bold(), gras);
        QCOMPARE(f.underline(), souligne);
        QFont large(QStringLiteral("Liberation Sans"));
        large.setPixelSize(pixels);
        large.setBold(gras);
        const QString mot = QStringLiteral("Distribution aléatoire");
        QCOMPARE(
            QFontMetrics(f).horizontalAdvance(mot) < QFontMetrics(large).horizontalAdvance(mot),
            serre);
        QCOMPARE(QFontInfo(f).family(), "Liberation Sans");  // bundled, not substituted
        QCOMPARE(f.hintingPreference(), QFont::PreferVerticalHinting);
        QVERIFY(f.styleStrategy() & QFont::NoSubpixelAntialias);
    }

    // Twips become pixels at 15 to one, to the nearest.
    void twipsToPixels_data() {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("px");
        QTest::newRow("one pixel") << 15 << 1;
        QTest::newRow("rounds down") << 22 << 1;
        QTest::newRow("rounds up") << 23 << 2;
        QTest::newRow("help shown") << 6195 << 413;
        QTest::newRow("help hidden") << 3075 << 205;
        QTest::newRow("accounts, two players") << 1100 << 73;
        QTest::newRow("help button top") << 1600 << 107;
    }
    void twipsToPixels() {
        QFETCH(int, twips);
        QFETCH(int, px);
        QCOMPARE(common::pixels(twips), px);
    }

    // Pictures are rendered for the device pixels, so nothing is scaled up on screen.
    void picturesAtDeviceRatio_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("96 dpi") << qreal(1);
        QTest::newRow("ratio 2") << qreal(2);
    }
    void picturesAtDeviceRatio() {
        QFETCH(qreal, ratio);
        QCOMPARE(naturalSize("de1"), QSize(32, 32));
        const QPixmap p = renderPicture("de1", ratio);
        QCOMPARE(p.size(), QSize(32, 32) * ratio);
        QCOMPARE(p.devicePixelRatio(), ratio);
        const QPixmap etire = renderPicture("de3", QSize(57, 57), ratio);
        QCOMPARE(etire.size(), QSize(57, 57) * ratio);
        QVERIFY(renderPicture("nothing", ratio).isNull());
    }

    // The size read from the head of a source is the size its drawing has.
    void naturalSizeIsTheSources_data() {
        QTest::addColumn<QString>("nom");
        for (const QString& file : QDir(QStringLiteral(":/pictures")).entryList(QDir::Files)) {
            if (file.endsWith(QLatin1String(".svg")))
                QTest::newRow(qPrintable(file)) << file.chopped(4);
        }
    }
    void naturalSizeIsTheSources() {
        QFETCH(QString, nom);
        const QSvgRenderer svg(QStringLiteral(":/pictures/%1.svg").arg(nom));
        QVERIFY(svg.isValid());
        QCOMPARE(naturalSize(nom), svg.defaultSize());
        QCOMPARE(drawPicture(nom, 1).size(), svg.defaultSize());
    }

    // A picture that the build drew is the picture drawn from its source, pixel for pixel,
    // and a ratio the build did not draw still gets its picture.
    void rastersMatchTheDrawing_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("prepare");
        for (const char* nom : {"plateau", "aide", "billet8"}) {
            QTest::addRow("%s at 96 dpi", nom) << nom << qreal(1) << true;
            QTest::addRow("%s at ratio 2", nom) << nom << qreal(2) << true;
            QTest::addRow("%s at ratio 1.5, not prepared", nom) << nom << qreal(1.5) << false;
        }
    }
    void rastersMatchTheDrawing() {
        QFETCH(QString, nom);
        QFETCH(qreal, ratio);
        QFETCH(bool, prepare);
        const QImage montre = drawPicture(nom, ratio);
        const QResource brut(QStringLiteral(":/pictures/%1@%2x.argb").arg(nom).arg(ratio));
        // Shown in place from the resources, not decoded nor drawn.
        QCOMPARE(brut.isValid() && montre.constBits() == brut.data() + 8, prepare);
        const QSize taille = QSvgRenderer(QStringLiteral(":/pictures/%1.svg").arg(nom)).defaultSize();
        const QImage dessin = dessinDe(
            nom, QSize(qRound(taille.width() * ratio), qRound(taille.height() * ratio)), ratio);
        QCOMPARE(montre.convertToFormat(QImage::Format_ARGB32),
                 dessin.convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(renderPicture(nom, ratio).toImage().convertToFormat(QImage::Format_ARGB32),
                 dessin.convertToFormat(QImage::Format_ARGB32));
    }

    // What is drawn ahead on a thread of its own is what is drawn in place, pixel for pixel,
    // whether that thread drew it or the window, taking it before the thread began it, did;
    // the board's size, in a buffer of whole huge pages, and an icon's, ordered after it
    // (twice) while the thread draws the board or once it is done. A picture is taken once;
    // a size not ordered gets nothing from it; pictures never taken are left behind.
    void picturesDrawnAhead_data() {
        QTest::addColumn<int>("pause");    // between the two orders
        QTest::addColumn<int>("attente");  // before taking them
        QTest::newRow("taken at once") << 0 << 0;
        QTest::newRow("taken once drawn") << 0 << 1000;
        QTest::newRow("ordered once the thread is done") << 1000 << 1000;
    }
    void picturesDrawnAhead() {
        QFETCH(int, pause);
        QFETCH(int, attente);
        QPixmapCache::clear();
        const QSize plateau(793, 792), icone(48, 48);
        {
            PicturesAhead jamaisPris;
            jamaisPris.start({{"plateau", plateau, 1}});
            jamaisPris.start({{"icone", icone, 1}});
        }
        PicturesAhead avance;
        avance.start({{"plateau", plateau, 1}});
        QTest::qWait(pause);
        avance.start({{"icone", icone, 1}, {"icone", icone, 1}});
        QTest::qWait(attente);
        for (const auto& [nom, taille] : {std::pair{QStringLiteral("plateau"), plateau},
                                          std::pair{QStringLiteral("icone"), icone}}) {
            const QPixmap pris = avance.take(nom, taille, 1);
            QCOMPARE(pris.size(), taille);
            QCOMPARE(pris.toImage().convertToFormat(QImage::Format_ARGB32),
                     dessinDe(nom, taille).convertToFormat(QImage::Format_ARGB32));
            QVERIFY(avance.take(nom, taille, 1).isNull());
            // Kept where the window's paints find it.
            QCOMPARE(renderPicture(nom, taille, 1).cacheKey(), pris.cacheKey());
        }
        QVERIFY(avance.take("plateau", QSize(595, 594), 1).isNull());
    }

    // The pictures drawn ahead at a size the build did not draw are kept for the next start,
    // which reads them back instead of drawing them; a file that is not sound, its pixels
    // too, is drawn over and kept again.
    void picturesKeptForTheNextStart_data() {
        QTest::addColumn<QString>("faute");
        QTest::newRow("kept whole") << "";
        QTest::newRow("cut short") << "court";
        QTest::newRow("another size in its header") << "taille";
        QTest::newRow("not a kept picture") << "signature";
        QTest::newRow("other pixels under its header") << "pixels";
        QTest::newRow("a folder in its place") << "dossier";
    }
    void picturesKeptForTheNextStart() {
        QFETCH(QString, faute);
        const FreshCache cache;
        const QSize plateau(793, 792);
        const QImage dessin = dessinDe("plateau", plateau).convertToFormat(QImage::Format_ARGB32);
        const QString garde = keptPicturePath("plateau", plateau, 1);
        // Named after what draws it, and the version of Qt.
        QCOMPARE(QFileInfo(garde).path(), cache.chemin() + "/velistra/images/" +
                                              VELISTRA_CLE_DESSIN_ATTENDUE + "-qt" + qVersion());
        QVERIFY(!QFile::exists(garde));
        const int entete = Entete_Image_Gardee;

        QCOMPARE(demarrage(plateau), dessin);
        QByteArray octets = lu(garde);
        QCOMPARE(octets.size(), entete + 4 * 793 * 792);
        QCOMPARE(crc32(octets.constData() + entete, octets.size() - entete),
                 qFromLittleEndian<quint32>(octets.constData() + entete - 4));
        QCOMPARE(QFileInfo(keptPicturePath("icone", QSize(48, 48), 1)).size(), entete + 4 * 48 * 48);
        QCOMPARE(QFileInfo(keptPicturePath("aide", QSize(61, 24), 1)).size(), entete + 4 * 61 * 24);

        // What the next start shows comes from the file: its pixels changed, with their
        // check, it shows them.
        const quint32 magenta = 0xffff00ff;
        for (qsizetype i = entete; i < octets.size(); i += 4)
            std::memcpy(octets.data() + i, &magenta, 4);
        if (faute != "pixels")
            qToLittleEndian<quint32>(crc32(octets.constData() + entete, octets.size() - entete),
                                     octets.data() + entete - 4);
        if (faute == "court") octets.chop(4);
        if (faute == "taille") octets[8] = char(octets[8] + 1);
        if (faute == "signature") octets[0] = 'X';
        if (faute == "dossier") {
            QVERIFY(QFile::remove(garde));
            QVERIFY(QDir().mkpath(garde));
        } else {
            ecrit(garde, octets);
        }
        QImage magentas(plateau, QImage::Format_ARGB32);
        magentas.fill(magenta);
        QCOMPARE(demarrage(plateau), faute.isEmpty() ? magentas : dessin);
        // A sound file is left as it is; one that was not sound was drawn over and kept anew.
        if (faute.isEmpty()) {
            QCOMPARE(lu(garde), octets);
        } else {
            QVERIFY(lu(garde) != octets);
            QCOMPARE(demarrage(plateau), dessin);
            QVERIFY(fichierLui(garde));
        }
    }

    // The cache is the user's to meddle with. A link in it is not followed, neither where
    // a picture is written nor where older builds' pictures are let go, and what it leads
    // to is left as it was; a pipe in it is not waited on.
    void keptPicturesFollowNothing_data() {
        QTest::addColumn<QString>("piege");
        QTest::newRow("a link in a picture's place") << "image";
        QTest::newRow("a link in an older build's place") << "build";
        QTest::newRow("the pictures' folder a link") << "images";
        QTest::newRow("the game's folder a link") << "velistra";
        QTest::newRow("a pipe in a picture's place") << "pipe";
    }
    void keptPicturesFollowNothing() {
        QFETCH(QString, piege);
        const FreshCache cache;
        const QTemporaryDir dehors;
        const QString racine = cache.chemin() + "/velistra/images";
        const QSize plateau(600, 600);
        const QString garde = keptPicturePath("plateau", plateau, 1);
        const QString build = QFileInfo(garde).path();
        // Outside the cache: a file, and a folder as a build's pictures would be.
        QVERIFY(QDir().mkpath(dehors.path() + "/autre/sous"));
        ecrit(dehors.path() + "/autre/sous/plateau-600x600@1.argb", "ailleurs");
        ecrit(dehors.path() + "/fichier", "dehors");

        if (piege == "image" || piege == "pipe") QVERIFY(QDir().mkpath(build));
        if (piege == "build") QVERIFY(QDir().mkpath(racine));
        if (piege == "images") QVERIFY(QDir().mkpath(cache.chemin() + "/velistra"));
        const QString lien = piege == "image"      ? garde
                             : piege == "build"    ? racine + "/build-ancien"
                             : piege == "images"   ? racine
                             : piege == "velistra" ? cache.chemin() + "/velistra"
                                                   : QString();
        const QString cible = piege == "image" ? dehors.path() + "/fichier" : dehors.path() + "/autre";
        if (!lien.isEmpty()) QVERIFY(QFile::link(cible, lien));
        if (piege == "pipe") QCOMPARE(::mkfifo(QFile::encodeName(garde).constData(), 0600), 0);

        const QImage dessin = dessinDe("plateau", plateau).convertToFormat(QImage::Format_ARGB32);
        for (int fois = 0; fois < 2; ++fois) {
            PipeWatch veille(garde);
            QCOMPARE(demarrage(plateau), dessin);
            QVERIFY2(veille.finished(), "the start waited on the pipe");
        }
        QCOMPARE(lu(dehors.path() + "/fichier"), QByteArray("dehors"));
        QCOMPARE(lu(dehors.path() + "/autre/sous/plateau-600x600@1.argb"), QByteArray("ailleurs"));
        QCOMPARE(QDir(dehors.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList({"autre", "fichier"}));
        QCOMPARE(QDir(dehors.path() + "/autre").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList("sous"));
        // Inside the cache, what was in the way of a picture or a build is gone, and the
        // picture kept; a link in the cache's own folders leaves nothing kept.
        if (piege == "images" || piege == "velistra") {
            QVERIFY(QFileInfo(lien).isSymLink());
        } else {
            QVERIFY(fichierLui(garde));
            QCOMPARE(QFileInfo(garde).size(), Entete_Image_Gardee + 4 * 600 * 600);
            QCOMPARE(QDir(racine).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                     QStringList(QFileInfo(build).fileName()));
        }
    }

    // The kept pictures are capped in bytes as in number: the oldest go first, and a
    // picture larger than the cap is not kept at all.
    void keptPicturesCappedInBytes() {
        const FreshCache cache;
        const QSize plateau(600, 600);
        const QString dossier = QFileInfo(keptPicturePath("plateau", plateau, 1)).path();
        QVERIFY(QDir().mkpath(dossier));
        // Two kept before, half the cap each (holes: no disk is filled).
        const QDateTime maintenant = QDateTime::currentDateTime();
        for (int i = 1; i <= 2; ++i) {
            QFile f(dossier + QStringLiteral("/plateau-%1x%1@4.argb").arg(i));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.resize(Octets_Gardes / 2));
            QVERIFY(f.setFileTime(maintenant.addSecs(-3600 * i), QFileDevice::FileModificationTime));
        }
        QCOMPARE(demarrage(plateau),
                 dessinDe("plateau", plateau).convertToFormat(QImage::Format_ARGB32));
        QStringList attendus{"aide-61x24@1.argb", "icone-48x48@1.argb", "plateau-1x1@4.argb",
                             "plateau-600x600@1.argb"};
        QCOMPARE(QDir(dossier).entryList(QDir::Files | QDir::Hidden, QDir::Name), attendus);
        qint64 octets = 0;
        for (const QFileInfo& f : QDir(dossier).entryInfoList(QDir::Files)) octets += f.size();
        QVERIFY2(octets <= Octets_Gardes, qPrintable(QString::number(octets)));

        // One picture over the cap, as the board at a factor of 4 on a large screen: its
        // pixels are never touched, so the image takes no memory.
        const int cote = int(std::ceil(std::sqrt(double(Octets_Gardes) / 4)));
        const QImage enorme(cote, cote, QImage::Format_ARGB32_Premultiplied);
        QVERIFY(!enorme.isNull());
        keepPicture("plateau", 4, enorme);
        QVERIFY(!QFile::exists(keptPicturePath("plateau", enorme.size(), 4)));
        QCOMPARE(QDir(dossier).entryList(QDir::Files | QDir::Hidden, QDir::Name), attendus);
    }

    // What older builds kept is let go, and all but the pictures kept last; with no folder
    // to keep them in, the pictures are drawn as before.
    void keptPicturesTidied() {
        const FreshCache cache;
        const QString racine = cache.chemin() + "/velistra/images";
        QVERIFY(QDir().mkpath(racine + "/build-ancien"));
        ecrit(racine + "/build-ancien/plateau-793x792@1.argb", "ancien");
        // Kept by earlier starts, an hour apart, the last one an hour ago.
        const QString dossier = QFileInfo(keptPicturePath("plateau", QSize(600, 600), 1)).path();
        QVERIFY(QDir().mkpath(dossier));
        const QDateTime maintenant = QDateTime::currentDateTime();
        QStringList attendus;
        for (int i = 1; i <= Images_Gardees; ++i) {
            const QString nom = QStringLiteral("aide-%1x24@1.argb").arg(i);
            QFile f(dossier + "/" + nom);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.setFileTime(maintenant.addSecs(-3600 * i), QFileDevice::FileModificationTime));
            if (i <= Images_Gardees - 3) attendus << nom;
        }
        const QSize plateau(600, 600);
        QCOMPARE(demarrage(plateau),
                 dessinDe("plateau", plateau).convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(QDir(racine).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList(QFileInfo(dossier).fileName()));
        attendus << "aide-61x24@1.argb" << "icone-48x48@1.argb" << "plateau-600x600@1.argb";
        attendus.sort();
        QCOMPARE(QDir(dossier).entryList(QDir::Files, QDir::Name), attendus);

        // The cache folder is a file: nothing can be kept.
        const FreshCache autre;
        ecrit(autre.chemin() + "/velistra", "un fichier");
        for (int fois = 0; fois < 2; ++fois)
            QCOMPARE(demarrage(plateau),
                     dessinDe("plateau", plateau).convertToFormat(QImage::Format_ARGB32));
        QCOMPARE(lu(autre.chemin() + "/velistra"), QByteArray("un fichier"));
    }

    // At 96 dpi an image at natural size shows its picture pixel for pixel, and a
    // border puts it two pixels in.
    void imagesArePixelExact_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QPoint>("origine");
        QTest::newRow("die face") << "IMAG_2_Dés" << 5 << "de5" << QPoint(0, 0);
        QTest::newRow("banknote") << "Imag_Distrib_B" << 8 << "billet8" << QPoint(0, 0);
        QTest::newRow("door") << "Bouton_Quitter" << -1 << "porte" << QPoint(2, 2);
    }
    void imagesArePixelExact() {
        QFETCH(QString, nom);
        QFETCH(int, index);
        QFETCH(QString, image);
        QFETCH(QPoint, origine);
        Form1 modele;
        const Disposition* ligne = nullptr;
        for (const Disposition& d : Disposition_Form1())
            if (nom == QString::fromUtf8(d.Nom) && d.Index == index) ligne = &d;
        QVERIFY(ligne);
        QWidget cadre;  // never shown
        ElementView* v = createElement(*ligne, &cadre);
        v->apply(*modele.Trouver(ligne->Nom, ligne->Index));

        QSvgRenderer svg(":/pictures/" + image + ".svg");
        QImage attendu(svg.defaultSize(), QImage::Format_ARGB32_Premultiplied);
        attendu.fill(Qt::transparent);
        QPainter p(&attendu);
        svg.render(&p);
        p.end();
        // Drawn alone, without the background of what lies below.
        QImage dessin(v->widget()->size(), attendu.format());
        dessin.fill(Qt::transparent);
        v->widget()->render(&dessin, {}, {}, QWidget::DrawChildren);
        QCOMPARE(dessin.copy(QRect(origine, attendu.size())), attendu);
    }
};

QTEST_MAIN(TestBoardPlatform)
#include "tst_board_platform.moc"
