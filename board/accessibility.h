// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What assistive technology is told of the board's elements beyond each view's own name,
// role and state (the views' side of it is in board/elements.h, made in accessibility.cpp).
#include <QString>

#include "rules/form1.h"
#include "rules/layout.h"

namespace velistra::board {

// Makes the element views known to assistive technology through Qt's accessibility.
void installElementAccessibility();

bool ownerMarker(const Disposition& d);  // Label10(0) to (39)
// The offer or the rent of the payment panel in one sentence, `payer` paying a rent.
QString paymentName(const Form1& f, int payer);

}  // namespace velistra::board
