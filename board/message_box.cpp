// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "board/pictures.h"
#include "common/scale.h"

namespace velistra::board {

using common::scaled;

ScaledMessageBox::ScaledMessageBox(Icon icon, const QString& title, const QString& text,
                                   StandardButtons buttons, QWidget* board)
    : QMessageBox(icon, title, text, buttons, board) {
    // Qt's sign is a bitmap of the style's size: ours is drawn at the scale, in its place
    // (setIconPixmap would make the box a box of no kind).
    auto* sign = findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
    if (icon == Question && sign) {
        const int side = scaled(style()->pixelMetric(QStyle::PM_MessageBoxIconSize));
        sign->setPixmap(renderPicture(QStringLiteral("question"), {side, side},
                                      board->devicePixelRatioF()));
    }
    scaleLetters();
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        grid->addItem(new QSpacerItem(titleWidth(title), 0), grid->rowCount(), 0, 1,
                      grid->columnCount());
        const QMargins m = grid->contentsMargins();
        grid->setContentsMargins(scaled(m.left()), scaled(m.top()), scaled(m.right()),
                                 scaled(m.bottom()));
        grid->setHorizontalSpacing(scaled(grid->horizontalSpacing()));
        grid->setVerticalSpacing(scaled(grid->verticalSpacing()));
        keepLines(*grid);
    }
}

// The bar's face is the desktop's, which the game mostly does not know (board/fonts.h): the
// title is measured in the bundled face, with the room that DejaVu Sans Bold, Debian's own
// and the widest of the usual ones, takes more, a fifth.
int ScaledMessageBox::titleWidth(const QString& title) {
    QFont f = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    f.setBold(true);
    if (f.pointSizeF() < 11) f.setPointSizeF(11);
    return QFontMetrics(f).horizontalAdvance(title) * 5 / 4 + 2 * 48;
}

int ScaledMessageBox::execActive() {
    QTimer::singleShot(0, this, [this] { activateWindow(); });
    const int answer = exec();
    // The board takes the keyboard back, else it stays inactive and a screen reader no
    // longer follows its focus.
    if (QWidget* board = parentWidget()) board->activateWindow();
    return answer;
}

// The buttons keep their shape: Qt's least width and margins are not in the font. Their
// signs are the style's, shrunk from its larger drawing (up to 128 pixels).
void ScaledMessageBox::scaleLetters() {
    QHash<QAbstractButton*, QSize> hints;
    for (QAbstractButton* b : buttons()) hints.insert(b, b->sizeHint());
    setFont(scaled(QApplication::font(this)));
    for (auto [b, hint] : hints.asKeyValueRange()) {
        b->setIconSize(QSize(scaled(b->iconSize().width()), scaled(b->iconSize().height())));
        b->setMinimumSize(qRound(hint.width() * common::Scale::factor()),
                          qRound(hint.height() * common::Scale::factor()));
    }
    if (auto* row = findChild<QDialogButtonBox*>(); row && row->layout())
        row->layout()->setSpacing(scaled(row->layout()->spacing()));
}

// Qt wraps a text wider than 500 pixels, and keeps a box within the screen's width less
// 480 (1000 at most; all of a screen up to 1024 wide): at the factor, a text wraps past
// 500 of the layout's pixels, still within that width.
void ScaledMessageBox::keepLines(QGridLayout& grid) {
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label) return;
    const int screen = this->screen()->availableGeometry().width();
    const int box = screen <= 1024 ? screen : std::min(screen - 480, 1000);
    grid.activate();  // where the text starts: after the margin, the sign and Qt's indent
    const int beside = label->x() + grid.contentsMargins().right();
    label->setWordWrap(false);
    label->setMinimumWidth(std::min({label->sizeHint().width(), scaled(500), box - beside}));
}

// Qt centres the box before it takes its size: centred again once it has it.
void ScaledMessageBox::showEvent(QShowEvent* e) {
    QMessageBox::showEvent(e);
    if (QWidget* board = parentWidget()) {
        QRect r = frameGeometry();
        r.moveCenter(board->frameGeometry().center());
        move(r.topLeft());
    }
}

}  // namespace velistra::board
