#pragma once
// How often an event has been sent since the registry was made (0 for one never sent).
#include "gameplay/EventRegistry.h"

#include <string>

inline long long Sends(const EventRegistry& registry, const std::string& name) {
    auto it = registry.sendCounts.find(name);
    return it == registry.sendCounts.end() ? 0 : it->second;
}
