#pragma once

// An object linked in a pair: moving one tells its partner the complementary share.
// Embedded as a second base; the owning component destroys it.
class LinkedObject {
public:
    float LinkPercentage = 0;
    int PairID = 0; // 0 never links
    LinkedObject* partner = nullptr;

    virtual void SetPercentage(float p) = 0;

protected:
    ~LinkedObject() = default;
};
