#include "engine/Engine.h"

int main() {
    Engine* engine = new Engine();
    engine->Initialize();
    engine->Update(0.0f);
    engine->Shutdown();
    delete engine;
    return 0;
}
