// SPDX-FileCopyrightText: 2026 Velistra developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Without a usable display, Qt ends a program with an English message and a core dump.
// Around the making of the application object, that end becomes one French line naming
// the display tried, and the exit status 1.
namespace velistra::common {

class DisplayGuard {
  public:
    // Before the QApplication; `program` names the program in the line.
    DisplayGuard(const char* program, int argc, char** argv);
    ~DisplayGuard() { opened(); }
    // Once the QApplication is made: Qt's messages held meanwhile go out as they came.
    void opened();

    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;
};

}  // namespace velistra::common
