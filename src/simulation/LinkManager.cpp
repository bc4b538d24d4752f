#include "simulation/LinkManager.h"

LinkManager* gLinkManager = nullptr;

LinkManager::LinkManager() {
    gLinkManager = this;
}

LinkManager::~LinkManager() {
    gLinkManager = nullptr;
}
