#pragma once
#include <cctype>
#include <string>

// True when the two names are the same letters, whatever their case (ASCII case only, as the
// data's file names use it). It depends on nothing, so every folder may use it.
inline bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
