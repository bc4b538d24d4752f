#pragma once
#include <string>
#include <vector>

// Where Continue on the start screen goes: the loading level of the level whose save file was
// written last. A loading level ".\Levels\LoadingToX.level" leads to level X, saved in X.sav.
class ContinueTarget {
public:
    // The loading level among `loadingLevels`, or "" when none of their levels has a save.
    static std::string Find(const std::vector<std::string>& loadingLevels);
    // The save file name of the level a loading level leads to ("Intro.sav").
    static std::string SaveName(const std::string& loadingLevel);
};
