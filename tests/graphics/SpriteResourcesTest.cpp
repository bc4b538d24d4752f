/*
 * Runs sprites, the texture cache and the frame loop against the recording device, so results can
 * be read as data and not as pixels. A Sprite takes a counted reference on a texture entry when
 * its block is read and gives it back in Destroy(). Graphics::Update() sorts and culls the sprites
 * and issues the draws, and recording->draws then holds the draws of the latest frame only.
 * Sprites have to be destroyed before the environment; the tests get this by making them locals,
 * which go before the fixture's env.
 */
#include "GraphicsTestEnv.h"
#include "graphics/Sprite.h"
#include "objects/CompTransform.h"
#include "objects/GameObject.h"
#include "objects/TextSerializer.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// A file that cannot be opened gives an empty string and no error here, so a wrong name shows up
// only in a later expectation.
std::string FixtureBytes(const std::string& name) {
    std::ifstream in(std::string(TALVE_SOURCE_DIR) + "/tests/fixtures/graphics/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A game object with a transform and a sprite, as the factory would build it.
struct SpriteObject {
    // The transform and the sprite point back at this object and the object's map points at them,
    // so a SpriteObject must stay at one address and must not be copied. It owns the sprite.
    GameObject object;
    CompTransform transform;
    Sprite* sprite = new Sprite();

    SpriteObject(Vec2 position, Vec2 scale, const std::string& block = "") {
        transform.position = position;
        transform.scale = scale;
        transform.BuildMatrix();
        // Owners and the component map are filled in before the sprite reads its block or
        // initializes, so that it can find its object and transform from the start.
        transform.owner = &object;
        sprite->owner = &object;
        object.components[CompTransform::TypeName] = &transform;
        object.components[Sprite::TypeName] = sprite;
        if (!block.empty()) {
            TextSerializer reader;
            reader.OpenText(block);
            sprite->Deserialize(reader);
        }
        // Initialize() clears the flip, so a test that wants a mirrored sprite sets flipped after
        // construction.
        sprite->Initialize();
    }
    ~SpriteObject() {
        if (sprite) {
            sprite->Destroy();
            delete sprite;
        }
    }
    void Destroy() {
        sprite->Destroy();
        delete sprite;
        // The null tells the destructor that the sprite is already gone. Tests call Destroy() to
        // watch a reference being released while they go on.
        sprite = nullptr;
    }
};

class SpriteResources : public ::testing::Test {
protected:
    void SetUp() override {
        // The files are written before any test body asks for them. Each test gets a fresh
        // fixture, so counters and cache start from nothing.
        env.Write("Textures/a.dds", FixtureBytes("dxt1.dds"));
        env.Write("Textures/b.dds", FixtureBytes("dxt5.dds"));
        env.graphics->Initialize();
        ASSERT_NE(env.recording, nullptr);
    }
    long long UpdateLoads() { return env.eventRegistry->sendCounts["UpdateLoad"]; }
    ResourcesManager& res() { return *env.resources; }
    GraphicsTestEnv env;
};

TEST_F(SpriteResources, EveryTenthRequestSendsUpdateLoad) {
    // Odd requests load a real file and even ones a missing file, and both count: request 9 still
    // expects 9 / 10 = 0 events, request 10 expects 1. Repeated names count too, giving a.dds 15
    // references.
    for (int i = 1; i <= 30; ++i) {
        res().LoadTexture(i % 2 ? ".\\Textures\\a.dds" : ".\\Textures\\missing.png");
        EXPECT_EQ(UpdateLoads(), i / 10) << "after request " << i;
    }
    EXPECT_EQ(res().textureRequests, 30);
    EXPECT_EQ(res().textures.at(".\\Textures\\a.dds")->refCount, 15);
}

TEST_F(SpriteResources, SharedTextureLivesUntilItsLastHolder) {
    const std::string block = ".\\Textures\\a.dds 1 0 0 0 1 0 1";
    auto first = std::make_unique<SpriteObject>(Vec2{0, 0}, Vec2{10, 10}, block);
    auto second = std::make_unique<SpriteObject>(Vec2{0, 0}, Vec2{10, 10}, block);
    TextureEntry* entry = res().FindTexture(".\\Textures\\a.dds");
    ASSERT_NE(entry, nullptr);
    EXPECT_NE(entry->texture, 0u);
    EXPECT_EQ(entry->refCount, 2);
    // Two holders, but the device was asked for a single texture.
    EXPECT_EQ(env.recording->textures.size(), 1u);
    first->Destroy();
    EXPECT_EQ(res().FindTexture(".\\Textures\\a.dds"), entry);
    EXPECT_EQ(entry->refCount, 1);
    // From here on entry may not be used: the last release removed it from the cache, and the
    // device texture went with it.
    second->Destroy();
    EXPECT_EQ(res().FindTexture(".\\Textures\\a.dds"), nullptr);
    EXPECT_TRUE(env.recording->textures.empty());
}

TEST_F(SpriteResources, TwoSpellingsOfOneFileAreTwoEntries) {
    res().LoadTexture(".\\Textures\\a.dds");
    // Both spellings lead to the same file, but the cache key is the name exactly as given, so
    // nothing is shared: two entries and two device textures.
    res().LoadTexture(".\\.\\Textures\\a.dds");
    EXPECT_EQ(res().textures.size(), 2u);
    EXPECT_NE(res().FindTexture(".\\Textures\\a.dds")->texture,
              res().FindTexture(".\\.\\Textures\\a.dds")->texture);
}

TEST_F(SpriteResources, MissingFileStillGetsAnEmptyEntry) {
    TextureEntry* entry = res().LoadTexture(".\\Textures\\none.png");
    ASSERT_NE(entry, nullptr);
    // Handle 0 stands for no texture. The entry still carries a reference, so a sprite can release
    // a missing texture like any other.
    EXPECT_EQ(entry->texture, 0u);
    EXPECT_EQ(entry->refCount, 1);
    // A DDS file starts with 128 bytes of magic and header; cut at 100, it cannot be decoded and
    // must end up like a missing file.
    env.Write("Textures/broken.dds", FixtureBytes("dxt1.dds").substr(0, 100));
    EXPECT_EQ(res().LoadTexture(".\\Textures\\broken.dds")->texture, 0u);
}

TEST_F(SpriteResources, ReloadsWhenTheFileTimeChanges) {
    // Two references are taken so that the test can show the count surviving the reload.
    res().LoadTexture(".\\Textures\\a.dds");
    res().LoadTexture(".\\Textures\\a.dds");
    TextureHandle before = res().FindTexture(".\\Textures\\a.dds")->texture;
    res().Update(0);
    EXPECT_EQ(res().FindTexture(".\\Textures\\a.dds")->texture, before); // unchanged file: no reload
    std::filesystem::path file = env.root / "Textures" / "a.dds";
    // The contents stay the same; the changed time alone triggers the reload. Moving it by 5
    // seconds avoids waiting and works on file systems with coarse time stamps.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(5));
    res().Update(0);
    // The entry keeps its name and count and only its handle is replaced, so holders pick up the
    // new picture through the entry.
    TextureEntry* entry = res().FindTexture(".\\Textures\\a.dds");
    EXPECT_NE(entry->texture, before);
    EXPECT_EQ(entry->refCount, 2);
    EXPECT_EQ(env.recording->textures.count(before), 0u); // the old texture was released
    // A deleted file is left alone.
    TextureHandle current = entry->texture;
    std::filesystem::remove(file);
    res().Update(0);
    EXPECT_EQ(res().FindTexture(".\\Textures\\a.dds")->texture, current);
}

TEST_F(SpriteResources, SpriteBlockHoldsExactlyOneReference) {
    // The fields are name, zOrder, useChildScale, the two childScale numbers, parallax,
    // screenFixed and opacity, in that order.
    SpriteObject s({0, 0}, {10, 10}, ".\\Textures\\a.dds 7 1 20 30 0.5 1 0.25");
    Sprite& sprite = *s.sprite;
    EXPECT_EQ(sprite.textName, ".\\Textures\\a.dds");
    EXPECT_EQ(sprite.zOrder, 7);
    EXPECT_TRUE(sprite.useChildScale);
    EXPECT_EQ(sprite.childScale, Vec2(20, 30));
    EXPECT_FLOAT_EQ(sprite.parallax, 0.5f);
    EXPECT_TRUE(sprite.screenFixed);
    EXPECT_FLOAT_EQ(sprite.opacity, 0.25f);
    auto reread = [&](const std::string& block) {
        TextSerializer reader;
        reader.OpenText(block);
        sprite.Deserialize(reader);
    };
    reread(".\\Textures\\a.dds 7 0 0 0 1 0 1"); // same name: nothing loaded or released
    // The block has now been read twice and the sprite initialized once, yet it still holds a
    // single reference.
    EXPECT_EQ(res().FindTexture(".\\Textures\\a.dds")->refCount, 1);
    reread(".\\Textures\\b.dds 7 0 0 0 1 0 1"); // a new name: the old one is given back
    EXPECT_EQ(res().FindTexture(".\\Textures\\a.dds"), nullptr);
    EXPECT_EQ(res().FindTexture(".\\Textures\\b.dds")->refCount, 1);
}

TEST_F(SpriteResources, CullingBoxAndScreenFixedSprites) {
    // Zoom 1 in the 1280 x 720 window: the box reaches 960 units either side.
    Camera& camera = *env.graphics->camera;
    camera.transform.scale = {1, 1};
    camera.transform.BuildMatrix();
    // At x = 700 this is beyond the visible half width of 640 but inside the 960 of the box, so it
    // is drawn. At 970 the next one is outside, while the screen-fixed one at the same place skips
    // the culling.
    SpriteObject near({700, 0}, {10, 10}, ".\\Textures\\a.dds 0 0 0 0 1 0 1");
    SpriteObject far({970, 0}, {10, 10}, ".\\Textures\\a.dds 1 0 0 0 1 0 1");
    SpriteObject fixedFar({970, 0}, {10, 10}, ".\\Textures\\a.dds 2 0 0 0 1 1 1");
    SpriteObject hidden({0, 0}, {10, 10}, ".\\Textures\\invisible.dds 3 0 0 0 1 0 1");
    // Left out because its opacity is 0, although it has a texture and stands in the middle of the
    // view.
    SpriteObject clear({0, 0}, {10, 10}, ".\\Textures\\a.dds 4 0 0 0 1 0 0");
    env.graphics->Update(0);
    ASSERT_EQ(env.recording->draws.size(), 2u); // the near one and the screen-fixed one
    EXPECT_FLOAT_EQ(env.recording->draws[0].world.m[3][0], 700);
    EXPECT_TRUE(env.graphics->InView({1000, 0}, {10, 10}) == false);
    // Full screen on a 1920 x 1080 screen: only the culling box grows (to 1.5 x 1920 / zoom).
    env.windowManager->width = 1920;
    env.windowManager->height = 1080;
    // At zoom 1 the box now reaches 1.5 x 1920 / 2 = 1440 to the side and 1.5 x 1080 / 2 = 810 up
    // and down; each pair of checks lies just inside and just outside that edge.
    EXPECT_TRUE(env.graphics->InView({1430, 0}, {10, 10}));
    EXPECT_FALSE(env.graphics->InView({1445, 0}, {10, 10}));
    EXPECT_TRUE(env.graphics->InView({0, 805}, {10, 10}));
    EXPECT_FALSE(env.graphics->InView({0, 815}, {10, 10}));
}

TEST_F(SpriteResources, StableSortOnlyWhenAsked) {
    SpriteObject a({0, 0}, {10, 10}, ".\\Textures\\a.dds 5 0 0 0 1 0 1");
    SpriteObject b({1, 0}, {10, 10}, ".\\Textures\\a.dds 1 0 0 0 1 0 1");
    SpriteObject c({2, 0}, {10, 10}, ".\\Textures\\a.dds 5 0 0 0 1 0 1");
    SpriteObject d({3, 0}, {10, 10}, ".\\Textures\\a.dds 1 0 0 0 1 0 1");
    env.graphics->Update(0);
    // Each sprite stands at its own x, so the translation in row 3 tells which sprite a draw
    // belongs to.
    auto order = [&] {
        std::vector<float> xs;
        for (const auto& draw : env.recording->draws)
            xs.push_back(draw.world.m[3][0]);
        return xs;
    };
    // Equal zOrder keeps the order of creation: b and d (1, 3) come first, then a and c (0, 2).
    EXPECT_EQ(order(), (std::vector<float>{1, 3, 0, 2}));
    a.sprite->zOrder = 0; // without clearing the flag the old order stays
    env.graphics->Update(0);
    EXPECT_EQ(order(), (std::vector<float>{1, 3, 0, 2}));
    // Code that changes a zOrder has to clear this flag, or the next frame reuses the old order.
    // After the new sort a comes first with 0, then b and d with 1, then c with 5.
    env.graphics->spritesSorted = false;
    env.graphics->Update(0);
    EXPECT_EQ(order(), (std::vector<float>{0, 1, 3, 2}));
}

TEST_F(SpriteResources, DrawAppliesOffsetOnceFlipAndOpacityByte) {
    SpriteObject s({100, 50}, {20, 10}, ".\\Textures\\a.dds 0 0 0 0 1 0 0.5");
    s.sprite->drawOffset = {10, 0};
    s.sprite->flipped = true;
    env.graphics->Update(0);
    ASSERT_EQ(env.recording->draws.size(), 1u);
    const auto& draw = env.recording->draws[0];
    EXPECT_EQ(draw.stageConstant, 0x7FFFFFFFu);  // 0.5 x 255 truncated to 127
    // The width 20 comes out negative because the flip turns the quad half way round the y axis;
    // the rotation goes through sine and cosine, hence the tolerance.
    EXPECT_NEAR(draw.world.m[0][0], -20, 1e-4f); // mirrored
    // 100 from the transform plus the offset of 10. The offset goes into the draw only and is
    // cleared by the frame, so code that wants it to last must set it each frame.
    EXPECT_FLOAT_EQ(draw.world.m[3][0], 110);
    EXPECT_EQ(s.transform.position, Vec2(100, 50)); // position unchanged
    env.graphics->Update(0);
    EXPECT_FLOAT_EQ(env.recording->draws[0].world.m[3][0], 100); // the offset lasted one frame
}

TEST_F(SpriteResources, DebugTextOnlyWhenSomethingWasAppended) {
    env.graphics->debugText = "FPS 60";
    env.graphics->Update(0);
    // There are no sprites here, so the text is the only draw. Update() empties the string, and an
    // empty string issues no draw.
    ASSERT_EQ(env.recording->draws.size(), 1u);
    EXPECT_EQ(env.recording->draws[0].text, "FPS 60");
    EXPECT_TRUE(env.graphics->debugText.empty());
    env.graphics->Update(0);
    EXPECT_TRUE(env.recording->draws.empty());
}

TEST_F(SpriteResources, ToggleFullScreenTakesTheScreenAndComesBack) {
    env.graphics->ToggleFullScreen(); // no window: the screen is the current size
    EXPECT_TRUE(env.graphics->fullScreen);
    env.graphics->ToggleFullScreen();
    EXPECT_FALSE(env.graphics->fullScreen);
    EXPECT_FLOAT_EQ(env.graphics->backBufferWidth, 1280);
    EXPECT_FLOAT_EQ(env.graphics->backBufferHeight, 720);
    // One device reset for each toggle, going in and coming back.
    EXPECT_EQ(env.recording->resets, 2);
    // The view stays 1280 x 720 whatever the back buffer.
    EXPECT_FLOAT_EQ(env.graphics->projectionMatrix.m[0][0], 2.0f / 1280);
}

TEST(SpriteChildScale, ChildAboveKeepsParentWidthFlushWithTop) {
    GraphicsTestEnv env;
    GameObject parentObject;
    CompTransform parent;
    parent.position = {100, 100};
    parent.scale = {80, 40};
    parentObject.components[CompTransform::TypeName] = &parent;
    // This environment has no a.dds and Initialize() was not called on graphics; only the geometry
    // matters. The block sets useChildScale and a childScale of (5, 6).
    SpriteObject child({100, 130}, {1, 1}, ".\\Textures\\a.dds 0 1 5 6 1 0 1");
    // The parent is attached after construction, so the scaling is applied by the explicit calls
    // below.
    child.object.parent = &parentObject;
    child.sprite->ApplyChildScale();
    EXPECT_EQ(child.sprite->childScale, Vec2(80, 6));
    // The parent's top edge is 100 + 40 / 2 = 120, and half the child's height of 6 is taken off,
    // giving 117. The child's own width of 5 is replaced by the parent's 80.
    EXPECT_EQ(child.transform.position, Vec2(100, 100 + 20 - 3));
    parent.scale = {120, 60}; // after the parent grows, still flush
    child.sprite->ApplyChildScale();
    EXPECT_EQ(child.sprite->childScale, Vec2(120, 6));
    EXPECT_EQ(child.transform.position, Vec2(100, 100 + 30 - 3));
    // Beside the parent, to its left: the parent's height, left edges flush.
    child.transform.position = {50, 100};
    child.sprite->ApplyChildScale();
    // The width of 120 is left from the previous call, as this side case sets only the height. The
    // parent's left edge is 100 - 60 = 40, and adding half the child's width gives x = 100.
    EXPECT_EQ(child.sprite->childScale, Vec2(120, 60));
    EXPECT_EQ(child.transform.position, Vec2(100 - 60 + 60, 100));
}

} // namespace
