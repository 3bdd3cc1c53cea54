// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The widgets of the board window, one kind per kind of element of the layout. Each
// shows an Element of the model; the window hands it the model's values to mirror. Each
// also tells assistive technology what it shows, and answers the keyboard as the mouse.
#include <QAccessible>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "common/scale.h"
#include "rules/element.h"
#include "rules/form1.h"
#include "rules/layout.h"

namespace velistra::board {

QColor qtColor(Couleur c);
QFont qtFont(const Police& p);  // at the scale

class ElementView {
  public:
    explicit ElementView(const Disposition& d) : row_(d) {}
    virtual ~ElementView() = default;

    virtual QWidget* widget() = 0;
    const Disposition& row() const { return row_; }
    const Element& state() const { return state_; }  // what the widget shows
    QString caption() const { return QString::fromStdString(state_.Caption); }
    bool shows(const Element& e) const { return applied_ && state_ == e; }

    // Shows `e`, changing on the widget only what differs from what it shows, and tells
    // assistive technology of a change of name or of die face.
    void apply(const Element& e);
    // Places and sizes the widget again at the scale of now, with its font.
    void rescale();

    // What a screen reader is told: the caption, or what the picture or the disc means, in
    // words (accessibility.cpp).
    QString accessibleName() const { return nameOf(state_); }
    // Where the name is made of more than the element's own state (the payment panel's).
    std::function<QString()> nameSource;
    bool isMessageLine() const;
    QAccessible::Role accessibleRole() const;
    int face() const;  // the face a die shows, 0 for anything else

    // Shown, yet out of sight: below the lower edge of its frame, or behind a frame.
    bool outOfSight() const;
    // Tells assistive technology when the element came into or went out of sight since
    // the last call, as a frame grew or shrank around it.
    void announceSight();

    // The picture the element shows and the size it draws it at (logical pixels); no name
    // if it shows none.
    struct Picture {
        QString name;
        QSize size;
    };
    virtual Picture shownPicture() const { return {}; }

    // What a click does, for the keyboard and for assistive technology.
    virtual bool activatable() const { return false; }
    virtual void activate() {}

    // Whether the element lost the focus to being disabled or hidden, and may have it back.
    bool waitsForFocus() const { return focusWaits_; }
    void stopWaitingForFocus() { focusWaits_ = false; }

  protected:
    void setUp();  // geometry, font, tooltip and mouse policy from the layout
    // Space or Enter: a click. Returns whether the key was taken.
    bool activationKey(QKeyEvent* e);
    // The focus frame, when the keyboard brought the focus here.
    void drawFocus(QPainter& p);

  private:
    void place(int height);  // the layout's position and width, this height, at the scale
    void applyColours(const Element& e);
    void parkFocus();
    void announceChange(const Element& before);
    QString nameOf(const Element& e) const;
    QWidget* self() const { return const_cast<ElementView*>(this)->widget(); }

    const Disposition& row_;
    Element state_;
    bool applied_ = false;
    bool inSight_ = true;
    bool focusWaits_ = false;
    int toldFace_ = 0;  // the die's face assistive technology was last told
};

class FrameWidget : public QWidget, public ElementView {
  public:
    FrameWidget(const Disposition& d, QWidget* parent);
    QWidget* widget() override { return this; }
    std::function<void()> surfaceClicked;  // a click where no element of the frame lies
    // Hides the rows of elements that begin on the lower edge or below it.
    void clipRows();

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

  private:
    bool bareSurface(QPoint p) const;
    bool pressed_ = false;
};

class LabelWidget : public QWidget, public ElementView {
  public:
    LabelWidget(const Disposition& d, QWidget* parent);
    QWidget* widget() override { return this; }
    std::function<void()> clicked;  // set on a link
    bool activatable() const override { return bool(clicked); }
    void activate() override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
};

class ImageWidget : public QWidget, public ElementView {
  public:
    ImageWidget(const Disposition& d, QWidget* parent);
    QWidget* widget() override { return this; }
    std::function<void(int button)> pressed;  // 1 left, 2 right
    std::function<void()> clicked;            // released over the image
    bool activatable() const override { return bool(clicked); }
    void activate() override;  // a press of the left button, then the click
    Picture shownPicture() const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;  // the context-menu key: a right press

  private:
    QRect pictureRect() const;  // inside the border
    Qt::MouseButton down_ = Qt::NoButton;
};

class DiscWidget : public QWidget, public ElementView {
  public:
    DiscWidget(const Disposition& d, QWidget* parent);
    QWidget* widget() override { return this; }

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
};

class ButtonWidget : public QPushButton, public ElementView {
  public:
    ButtonWidget(const Disposition& d, QWidget* parent);
    QWidget* widget() override { return this; }
    bool activatable() const override { return true; }
    void activate() override { click(); }
    Picture shownPicture() const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
};

class PictureBoxWidget : public QWidget, public ElementView {
  public:
    PictureBoxWidget(const Disposition& d, QWidget* parent);
    QWidget* widget() override { return this; }
    Picture shownPicture() const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
};

// The widget of that layout row, a child of `parent`.
ElementView* createElement(const Disposition& d, QWidget* parent);

}  // namespace velistra::board
