// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The web window with Qt Widgets: mirrors the model frmBrowser and routes the player's
// clicks and keys to its handlers. The page view is any widget: the browser's, or a
// plain text when there is no browser.
#include <QComboBox>
#include <QPoint>
#include <QTimer>
#include <QToolBar>
#include <QWidget>
#include <QWindow>
#include <functional>

#include "web/browser_model.h"

namespace velistra::web {

class BrowserWindow;

// Keeps every input from the window while it is blocked, whichever widget it aims at.
class InputBlocker : public QObject {
  public:
    explicit InputBlocker(BrowserWindow& window) : window_(window) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    BrowserWindow& window_;
};

class BrowserWindow : public QWidget, public Window {
  public:
    BrowserWindow(Browser& browser, QWidget* pageView);

    FrmBrowser& model() { return model_; }

    // The game's link: loads the window on that starting address, or raises it once loaded.
    void open(const QString& startingAddress);
    // The game's board window: the web window stands over it, a dialog of it.
    void setBoard(QWindow* board);
    // The board's factor (echelle.h): letters, buttons, pictures and size follow it.
    void setScale(double factor);
    // Told of a new factor, for the page view's zoom.
    std::function<void(double)> scaleChanged;

    // While the game asks a Yes/No question, the window takes no input.
    void setBlocked(bool blocked);
    bool blocked() const { return blocked_; }

    // The browser's two notifications.
    void downloadComplete();
    void navigateComplete();

    std::function<void(const QString&)> startingAddressChanged;  // by "Voir"
    std::function<void()> closed;                                // by the player

    // Puts `view` in place of the page view, which is deleted.
    void setPageView(QWidget* view);
    // Called once, when the window has been drawn for the first time.
    std::function<void()> firstPainted;

    QComboBox* addressBox() const { return address_; }
    QToolBar* toolBar() const { return toolBar_; }
    QWidget* pageView() const { return page_; }
    QTimer* busyWatch() { return &watch_; }

    // Window
    void Show() override;
    void Redessiner_Barre() override;
    int ScaleWidth() override;
    int ScaleHeight() override;

    // Applies the model to the widgets.
    void synchronize();

  protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

  private:
    void handle(const std::function<void()>& handler);  // a handler of the model, then mirror
    void buildToolBar();
    void applyScale();  // letters and toolbar at the factor
    void place();  // outer size, centred on the board or else on the screen
    void layOut();
    void adopt(QWidget* view);  // the page view's place in the window

    FrmBrowser model_;
    InputBlocker blocker_{*this};
    QWidget* bar_;  // picAddress
    QComboBox* address_;
    QToolBar* toolBar_;
    QWidget* page_;
    QWidget* lastButton_ = nullptr;  // of the toolbar, in the order of the Tab key
    QTimer watch_;
    bool loaded_ = false;
    bool blocked_ = false;
    bool placing_ = false;
    bool painted_ = false;
    QPoint place_;  // where the program put the window: the player cannot move it
    QWindow* board_ = nullptr;
};

// The seven pictures of the toolbar's image list, in order (1 to 7).
QStringList toolbarPictures();

}  // namespace velistra::web
