// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The board window form1: its widgets are built from the layout table, mirror the model
// the rules act on, and route the mouse to the game's handlers.
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "board/elements.h"
#include "board/narration.h"
#include "board/pictures.h"
#include "board/qt_platform.h"
#include "board/web_link.h"
#include "rules/form1.h"
#include "rules/game.h"

namespace velistra {
class SonsQt;
}

namespace velistra::board {

class BoardWindow : public QWidget {
  public:
    // With no `sounds`, the window plays through the media player and closes it on quitting.
    explicit BoardWindow(Sounds* sounds = nullptr);
    ~BoardWindow() override;

    // Applies to the widgets whatever changed in the model since the last time.
    void synchronize();

    // The widget of an element, by the name and index the rules use; nullptr if none.
    QWidget* element(std::string_view name, int index = -1) const;

    Form1& model() { return form_; }
    Game& game() { return game_; }
    QtPlatform& platform() { return platform_; }
    WebLink& webLink() { return web_; }

    // Draws the board and every element at that factor (common/scale.h) from now on.
    void setScale(double factor);

    // How the program ends after a Yes to the quit question (by default at once).
    void setExit(std::function<void()> exit) { exit_ = std::move(exit); }

  protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Link {
        Element* model;
        ElementView* view;
    };

    void build(const char* container, QWidget* parent);
    void routeEvents();
    void addScaleKeys();
    double screenFit() const;  // the factor that fits the board to its screen
    void scaleToolTips();
    void orderFocus();
    void placeFocus();
    template <class W>
    W* view(std::string_view name, int index = -1) const;
    void rules(const std::function<void()>& handler);  // a handler of the rules, then mirror
    void setHelpHeight(int twips);
    void orderPictures();
    void dress();           // the icon and the link's cursor
    void showLinkCursor();  // at the scale
    void readyBackingStore();
    void quit();

    Form1 form_;
    QtPlatform platform_;
    std::unique_ptr<SonsQt> ownSounds_;
    Sounds& sounds_;
    Game game_;
    WebLink web_;
    Narrator narrator_;
    std::vector<Link> links_;
    LabelWidget* link_ = nullptr;
    std::vector<QWidget*> focusChain_;  // in tab order, from the first at start
    std::function<void()> exit_;
    bool shown_ = false;
    bool storeReady_ = false;
    bool dressed_ = false;
    std::vector<PicturesAhead::Order> firstPictures_;  // ordered, not yet taken
    QPixmap board_;  // the board picture at the scale and the screen's ratio
    PicturesAhead ahead_;  // the first frame's pictures, drawn while the window is built
};

}  // namespace velistra::board
