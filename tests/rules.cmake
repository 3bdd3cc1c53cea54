# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The rules, driven through fakes of the platform.
velistra_test(tst_rules_turn SOURCES tst_rules_turn.cpp fakes.h LIBS velistra_rules)
velistra_test(tst_rules_money SOURCES tst_rules_money.cpp fakes.h LIBS velistra_rules)
velistra_test(tst_rules_cards SOURCES tst_rules_cards.cpp fakes.h LIBS velistra_rules)
velistra_test(tst_rules_setup SOURCES tst_rules_setup.cpp fakes.h LIBS velistra_rules)
