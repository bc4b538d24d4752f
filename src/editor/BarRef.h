#pragma once
#include <string>

class TweakBar;

// The bar the wrappers write to: its name (the prefix of every definition string) and the bar.
struct BarRef {
    std::string barName;
    TweakBar* bar = nullptr;
};
