#pragma once

namespace Reachling {

// The saved values of "main.txt" that the screens read and write: the crystal balance and the
// extra life, through the data manager when the scene has one, else straight through the
// engine's save store (a scene without the loading scene). Each save is written at once (an
// atomic write); with neither (a test scene) reads give the defaults and saves change nothing.
class ProgressSaves {
public:
    static int CrystalCount();
    static void SaveCrystalCount(int count);
    static bool ExtraLife();
    static void SaveExtraLifeStatus(bool held);
};

}  // namespace Reachling
