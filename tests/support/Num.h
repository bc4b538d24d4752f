#pragma once
// A float as a word of an object file, with every digit a float keeps, so that a body built
// from numbers reads back exactly those numbers.
#include <cstdio>
#include <string>

inline std::string Num(float v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.9g", v);
    return buffer;
}
