#pragma once
// A whole engine on the headless backend over tests/fixtures/menus: a level holding the pause
// menu, the fade that ends a level and the checkpoint flash, as the intro level places them.
#include "audio/AudioManager.h"
#include "engine/Engine.h"
#include "engine/InputManager.h"
#include "engine/WindowManager.h"
#include "flow/GameStateManager.h"
#include "gameplay/EventRegistry.h"
#include "gameplay/GameLogicManager.h"
#include "graphics/Graphics.h"
#include "graphics/Sprite.h"
#include "objects/Factory.h"
#include "objects/GameObject.h"
#include "objects/TextSerializer.h"
#include "support/HeadlessGame.h"
#include "support/ObjectFromText.h"
#include "support/Sends.h"

#include <gtest/gtest.h>
#include <string>

class MenuGame : public HeadlessGame {
public:
    static constexpr const char* MenuLevel = ".\\Levels\\Menu.level";

    explicit MenuGame(const std::string& script = "") : HeadlessGame(script, MenuLevel, "menus") {
        audioMuted = false;
        Start();
    }

    ~MenuGame() { audioMuted = false; }

    // An object made from the words of an object file, initialised as a level would.
    GameObject* Make(const std::string& body) { return MakeObjectFromText(*engine->factory, body); }

    // The live object carrying the named component, or null.
    GameObject* Find(const std::string& component) const {
        for (auto& [id, object] : engine->factory->objects)
            if (object->alive && object->Get(component))
                return object;
        return nullptr;
    }
    Sprite* SpriteOf(const std::string& component) const {
        GameObject* object = Find(component);
        return object ? object->Get<Sprite>() : nullptr;
    }
    std::string Texture(const std::string& component) const {
        Sprite* sprite = SpriteOf(component);
        return sprite ? sprite->textName : "<no sprite>";
    }
    long long Sends(const std::string& name) const { return ::Sends(*engine->eventRegistry, name); }

    // One pass of the behaviours alone, with the cursor at centred screen pixel (x, y, y up)
    // and the left button in the given state (2: triggered).
    void Behaviours(float x, float y, unsigned char left) {
        engine->inputManager->mouseScreen = {x, y};
        engine->inputManager->mouseLeft = left;
        engine->gameLogicManager->Update(0.016f);
    }
};
