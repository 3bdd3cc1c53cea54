#pragma once
// The widgets of the board window, one kind per kind of element of the layout. Each
// shows an Element of the model; the window hands it the model's values to mirror.
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "disposition.h"
#include "element.h"

namespace velistra::board {

QColor qtColor(Couleur c);
QFont qtFont(const Police& p);
int pixels(int twips);  // at 15 twips to the pixel, to the nearest pixel

class ElementView {
  public:
    explicit ElementView(const Disposition& d) : row_(d) {}
    virtual ~ElementView() = default;

    virtual QWidget* widget() = 0;
    const Disposition& row() const { return row_; }
    const Element& state() const { return state_; }  // what the widget shows
    QString caption() const { return QString::fromStdString(state_.Caption); }
    bool shows(const Element& e) const { return applied_ && state_ == e; }

    // Shows `e`, changing on the widget only what differs from what it shows.
    void apply(const Element& e);

  protected:
    void setUp();  // geometry, font, tooltip and mouse policy from the layout

  private:
    void applyColours(const Element& e);

    const Disposition& row_;
    Element state_;
    bool applied_ = false;
};

class FrameWidget : public QWidget, public ElementView {
  public:
    FrameWidget(const Disposition& d, QWidget* parent);
    QWidget* widget() override { return this; }
    std::function<void()> surfaceClicked;  // a click where no element of the frame lies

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
    std::function<void()> clicked;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
};

class ImageWidget : public QWidget, public ElementView {
  public:
    ImageWidget(const Disposition& d, QWidget* parent);
    QWidget* widget() override { return this; }
    std::function<void(int button)> pressed;  // 1 left, 2 right
    std::function<void()> clicked;            // released over the image

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

  private:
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

  protected:
    void paintEvent(QPaintEvent*) override;
};

class PictureBoxWidget : public QWidget, public ElementView {
  public:
    PictureBoxWidget(const Disposition& d, QWidget* parent);
    QWidget* widget() override { return this; }

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
};

// The widget of that layout row, a child of `parent`.
ElementView* createElement(const Disposition& d, QWidget* parent);

}  // namespace velistra::board
