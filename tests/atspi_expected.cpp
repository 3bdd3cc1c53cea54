// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader should read of the first screen, for the AT-SPI end-to-end test:
// every element of the window in the order of Qt's accessibility tree, with the name and
// role the element view gives and its place worked out from the layout table alone, as
// JSON on standard output.
#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <cstdio>
#include <string_view>

#include "board/board_window.h"
#include "board/fonts.h"
#include "tests/fakes.h"

using namespace velistra;
using namespace velistra::board;

namespace {

const Disposition* rowOf(std::string_view name) {
    for (const Disposition& d : Disposition_Form1())
        if (name == d.Nom && d.Index < 0) return &d;
    return nullptr;
}

// In window pixels, each level placed as the window places it, to the nearest pixel.
QRect placeInWindow(const ElementView& v) {
    const Disposition& d = v.row();
    QRect r(common::pixels(d.Left), common::pixels(d.Top), common::pixels(d.Width), common::pixels(v.state().Height));
    for (const char* c = d.Conteneur; c; c = rowOf(c)->Conteneur)
        r.translate(common::pixels(rowOf(c)->Left), common::pixels(rowOf(c)->Top));
    return r;
}

void walk(QAccessibleInterface* parent, QJsonArray& out) {
    const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        auto* v = dynamic_cast<ElementView*>(child->object());
        if (!v) continue;
        const QRect r = placeInWindow(*v);
        const QAccessible::State s = child->state();
        out.append(QJsonObject{
            {"element", child->object()->objectName()},
            {"name", child->text(QAccessible::Name)},
            {"role", QString::fromLatin1(roles.valueToKey(child->role()))},
            {"visible", !s.invisible},
            {"showing", !s.invisible && !s.offscreen},
            {"rect", QJsonArray{r.x(), r.y(), r.width(), r.height()}},
            {"children", child->childCount()},
        });
        walk(child, out);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    useBundledFonts();
    test::FakeSounds sounds;
    BoardWindow window(&sounds);
    window.show();  // states are those of a shown window
    QCoreApplication::processEvents();
    QJsonArray elements;
    walk(QAccessible::queryAccessibleInterface(&window), elements);
    const QJsonObject first{{"window", window.windowTitle()}, {"elements", elements}};
    std::fputs(QJsonDocument(first).toJson().constData(), stdout);
    return 0;
}
