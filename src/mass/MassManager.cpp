#include "mass/MassManager.h"

MassManager* gMassManager = nullptr;

MassManager::MassManager() {
    gMassManager = this;
}

MassManager::~MassManager() {
    gMassManager = nullptr;
}
