#pragma once

class GameObject;

// What the renderer shows of a box whose size follows stages: the stage it is at (the
// emitter's texture) and the reach of a click on it (the fade of the wave meshes).
struct BoxStageView {
    int stageIndex = 0;
    float radiusMass = 0;
};

// A component that can tell its box's stage; the click mass is one.
class IStagedBox {
public:
    virtual ~IStagedBox() = default;
    virtual BoxStageView StageView() const = 0;

    // The object's click mass as a staged box, or null when it has none.
    static const IStagedBox* Of(const GameObject& object);
};
