#pragma once

namespace Reachling {

// The saved values of "main.txt" that the screens read and write: the crystal balance and the
// extra life. Each save writes through the engine's save store at once (an atomic write); with
// no save store (a test scene) reads give the defaults and saves only change nothing.
class ProgressSaves {
public:
    static int CrystalCount();
    static void SaveCrystalCount(int count);
    static bool ExtraLife();
    static void SaveExtraLifeStatus(bool held);
};

}  // namespace Reachling
