#pragma once
#include <string>

// Interface of every system, the engine included.
class ISystem {
public:
    virtual ~ISystem() = default;
    virtual void Initialize() {}
    virtual void Update(float dt) = 0;
    virtual void Shutdown() {}
    virtual std::string GetName() = 0;
};
