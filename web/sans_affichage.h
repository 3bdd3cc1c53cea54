#pragma once
// Without a usable display, Qt ends a program with an English message and a core dump.
// Around the making of the application object, that end becomes one French line naming
// the display tried, and the exit status 1.
namespace velistra {

class GardeAffichage {
  public:
    // Before the QApplication; `programme` names the program in the line.
    GardeAffichage(const char* programme, int argc, char** argv);
    ~GardeAffichage() { Ouvert(); }
    // Once the QApplication is made: Qt's messages held meanwhile go out as they came.
    void Ouvert();

    GardeAffichage(const GardeAffichage&) = delete;
    GardeAffichage& operator=(const GardeAffichage&) = delete;
};

}  // namespace velistra
