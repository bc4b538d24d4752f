#include "SimWorld.h"
#include "graphics/ResourcesManager.h"
#include "simulation/CompAnimation.h"

#include <gtest/gtest.h>

// Sprites only look their texture up when they draw, so every frame an animation can switch to
// must already be in the texture cache: reading the block loads each frame's texture.
TEST(AnimationTextures, ReadingTheBlockLoadsEveryFrameTexture) {
    ResourcesManager resources;
    SimWorld world;
    world.Make("CompTransform 0 0 1 1 0 CompAnimation Run .\\Textures\\a.png 0.1 .\\Textures\\b.png 0.1 "
               "AnimationEnd Idle .\\Textures\\a.png 0.5 AnimationEnd CompAnimationEnd");
    ASSERT_NE(resources.FindTexture(".\\Textures\\a.png"), nullptr);
    ASSERT_NE(resources.FindTexture(".\\Textures\\b.png"), nullptr);
    EXPECT_EQ(resources.FindTexture(".\\Textures\\a.png")->refCount, 2); // one per frame naming it
    EXPECT_EQ(resources.FindTexture(".\\Textures\\b.png")->refCount, 1);
    EXPECT_EQ(resources.textureRequests, 3);
    EXPECT_EQ(resources.FindTexture("AnimationEnd"), nullptr);
    world.factory.Shutdown();
    resources.Shutdown();
}
