#include "engine/FrameRateController.h"

FrameRateController* gFrameRateController = nullptr;

FrameRateController::FrameRateController() {
    gFrameRateController = this;
}

FrameRateController::~FrameRateController() {
    gFrameRateController = nullptr;
}
