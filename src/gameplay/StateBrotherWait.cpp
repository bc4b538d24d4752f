/*
 * Requests the standing animation and zeroes the brother's velocity on every Update.
 */
#include "gameplay/StateBrotherWait.h"

#include "gameplay/SMBrother.h"

void StateBrotherWait::Update() {
    auto& brother = *static_cast<SMBrother*>(machine);
    brother.Play("Standing", true, 1);
    brother.SetVelocity(0, 0);
}
