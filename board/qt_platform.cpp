#include "board/qt_platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QTime>
#include <QTimer>
#include <QTranslator>
#include <cmath>

#include "rules/layout.h"
#include "common/scale.h"
#include "board/pictures.h"

namespace velistra::board {

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// A box centred over the board (where the manager lets a window choose its place), as wide
// as its whole title needs: Qt sizes a box by its text and counts the title in a small
// font of its own, so the manager's bolder title bar cut it. Its letters, sign, buttons and
// margins are at the board's factor (echelle.h).
class ScaledMessageBox : public QMessageBox {
  public:
    ScaledMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
          QWidget* board)
        : QMessageBox(icon, title, text, buttons, board) {
        // Qt's sign is a bitmap of the style's size: ours is drawn at the scale, in its place
        // (setIconPixmap would make the box a box of no kind).
        auto* sign = findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
        if (icon == Question && sign) {
            const int side = common::scaled(style()->pixelMetric(QStyle::PM_MessageBoxIconSize));
            sign->setPixmap(renderPicture(QStringLiteral("question"), {side, side},
                                          board->devicePixelRatioF()));
        }
        scaleLetters();
        if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
            grid->addItem(new QSpacerItem(titleWidth(title), 0), grid->rowCount(), 0, 1,
                          grid->columnCount());
            const QMargins m = grid->contentsMargins();
            grid->setContentsMargins(common::scaled(m.left()), common::scaled(m.top()), common::scaled(m.right()),
                                     common::scaled(m.bottom()));
            grid->setHorizontalSpacing(common::scaled(grid->horizontalSpacing()));
            grid->setVerticalSpacing(common::scaled(grid->verticalSpacing()));
            keepLines(*grid);
        }
    }

    // The title in a bold title-bar font, with room on either side for the bar's buttons.
    // The bar's face is the desktop's, which the game mostly does not know (fonts.h): the
    // title is measured in the bundled face, with the room that DejaVu Sans Bold, Debian's
    // own and the widest of the usual ones, takes more, a fifth.
    static int titleWidth(const QString& title) {
        QFont f = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        f.setBold(true);
        if (f.pointSizeF() < 11) f.setPointSizeF(11);
        return QFontMetrics(f).horizontalAdvance(title) * 5 / 4 + 2 * 48;
    }

  private:
    // The buttons keep their shape: Qt's least width and margins are not in the font. Their
    // signs are the style's, shrunk from its larger drawing (up to 128 pixels).
    void scaleLetters() {
        QHash<QAbstractButton*, QSize> hints;
        for (QAbstractButton* b : buttons()) hints.insert(b, b->sizeHint());
        setFont(common::scaled(QApplication::font(this)));
        for (auto [b, hint] : hints.asKeyValueRange()) {
            b->setIconSize(QSize(common::scaled(b->iconSize().width()), common::scaled(b->iconSize().height())));
            b->setMinimumSize(qRound(hint.width() * common::Scale::factor()),
                              qRound(hint.height() * common::Scale::factor()));
        }
        if (auto* row = findChild<QDialogButtonBox*>(); row && row->layout())
            row->layout()->setSpacing(common::scaled(row->layout()->spacing()));
    }

    // Qt wraps a text wider than 500 pixels, and keeps a box within the screen's width less
    // 480 (1000 at most; all of a screen up to 1024 wide): at the factor, a text wraps past
    // 500 of the layout's pixels, still within that width.
    void keepLines(QGridLayout& grid) {
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!label) return;
        const int screen = this->screen()->availableGeometry().width();
        const int box = screen <= 1024 ? screen : std::min(screen - 480, 1000);
        grid.activate();  // where the text starts: after the margin, the sign and Qt's indent
        const int beside = label->x() + grid.contentsMargins().right();
        label->setWordWrap(false);
        label->setMinimumWidth(std::min({label->sizeHint().width(), common::scaled(500), box - beside}));
    }

  protected:
    // Qt centres the box before it takes its size: centred again once it has it.
    void showEvent(QShowEvent* e) override {
        QMessageBox::showEvent(e);
        if (QWidget* board = parentWidget()) {
            QRect r = frameGeometry();
            r.moveCenter(board->frameGeometry().center());
            move(r.topLeft());
        }
    }
};

// Without a window manager nothing gives a new box the keyboard: it takes it itself.
int execActive(QMessageBox& box) {
    QTimer::singleShot(0, &box, [&box] { box.activateWindow(); });
    return box.exec();
}

// The format without its quoted literals, to look for pattern letters.
QString patternLetters(const QString& format) {
    QString letters;
    bool quoted = false;
    for (QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted)
            letters += c;
    }
    return letters;
}

// Drops the time zone letters and the blanks before them.
QString withoutTimeZone(const QString& format) {
    QString out;
    bool quoted = false;
    for (QChar c : format) {
        if (c == u'\'') quoted = !quoted;
        if (!quoted && c == u't') {
            while (out.endsWith(u' ')) out.chop(1);
            continue;
        }
        out += c;
    }
    return out.trimmed();
}

QString withSecondsAfterMinutes(const QString& format) {
    const int minutes = format.lastIndexOf(QLatin1String("mm"));
    if (minutes >= 0) return QString(format).insert(minutes + 2, QLatin1String(":ss"));
    const int minute = format.lastIndexOf(u'm');
    if (minute >= 0) return QString(format).insert(minute + 1, QLatin1String(":ss"));
    return format + QLatin1String(":ss");
}

}  // namespace

QString timeFormatWithSeconds(const QString& shortFormat, const QString& longFormat) {
    if (patternLetters(shortFormat).contains(u's')) return shortFormat;
    const QString longWithoutZone = withoutTimeZone(longFormat);
    if (patternLetters(longWithoutZone).contains(u's')) return longWithoutZone;
    return withSecondsAfterMinutes(shortFormat);
}

bool loadQtTranslations(const QLocale& locale) {
    auto* t = new QTranslator(QCoreApplication::instance());
    if (t->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(t))
        return true;
    delete t;
    return false;
}

QtPlatform::QtPlatform(QWidget& window, std::function<void()> synchronize)
    : window_(window), synchronize_(std::move(synchronize)) {}

Size QtPlatform::Taille_Ecran() {
    const QSize s = window_.screen()->geometry().size();
    return {static_cast<double>(s.width()), static_cast<double>(s.height())};
}

void QtPlatform::Hauteur_Fenetre(double hauteur) {
    window_.resize(window_.width(), static_cast<int>(std::lround(hauteur)));
}

void QtPlatform::Largeur_Fenetre(double largeur) {
    window_.resize(static_cast<int>(std::lround(largeur)), window_.height());
}

Size QtPlatform::Taille_Fenetre() {
    return {static_cast<double>(window_.width()), static_cast<double>(window_.height())};
}

void QtPlatform::Placer_Fenetre(double gauche, double haut) {
    window_.move(static_cast<int>(std::lround(gauche)), static_cast<int>(std::lround(haut)));
}

void QtPlatform::Randomize() {
    if (seeded_) return;
    generator_.seed(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    seeded_ = true;
}

double QtPlatform::Rnd() {
    if (source_) return source_();
    const double r = std::generate_canonical<double, 53>(generator_);
    return r < 1.0 ? r : std::nextafter(1.0, 0.0);  // a known rounding edge of the library
}

TimeOfDay QtPlatform::Time() {
    const QTime t = QTime::currentTime();
    return {t.hour(), t.minute(), t.second()};
}

std::string QtPlatform::Texte_Heure(TimeOfDay h) {
    const QLocale locale = QLocale::system();
    const QString format = timeFormatWithSeconds(locale.timeFormat(QLocale::ShortFormat),
                                                 locale.timeFormat(QLocale::LongFormat));
    return locale.toString(QTime(h.H, h.M, h.S), format).toStdString();
}

void QtPlatform::Pomper(std::chrono::microseconds duree) {
    synchronize_();
    if (player_) player_->waiting(duree);
    const auto scaled = std::chrono::round<std::chrono::milliseconds>(duree * scale_);
    if (scaled <= std::chrono::milliseconds::zero()) {
        QCoreApplication::processEvents();
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(scaled, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void QtPlatform::Beep() {
    QApplication::beep();
}

void QtPlatform::MsgBox(const std::string& texte) {
    if (player_) return player_->acknowledge(texte);
    synchronize_();
    ScaledMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(Titre_Form1), q(texte), QMessageBox::Ok,
              &window_);
    execActive(box);
}

bool QtPlatform::Confirmer(const std::string& titre, const std::string& question) {
    if (player_) return player_->answer(titre, question);
    synchronize_();
    ScaledMessageBox box(QMessageBox::Question, q(titre), q(question), QMessageBox::Yes | QMessageBox::No,
              &window_);
    box.setDefaultButton(QMessageBox::No);
    if (watcher_) watcher_(true);
    const bool yes = execActive(box) == QMessageBox::Yes;
    if (watcher_) watcher_(false);
    return yes;
}

}  // namespace velistra::board
