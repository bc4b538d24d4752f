// A sprite draws its sibling emitter's particles first, just behind its own quad, and keeps
// drawing them when the sprite itself is hidden. Checked on the recording device.
#include "../graphics/GraphicsTestEnv.h"
#include "ParticleTestSupport.h"
#include "graphics/Emitter.h"
#include "graphics/ParticleSystem.h"
#include "graphics/Sprite.h"
#include "objects/TextSerializer.h"
#include "platform/sdl/ImageDecoder.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct SpriteCase {
    std::string texture;
    float opacity;
    bool quadDrawn;
};

void PrintTo(const SpriteCase& c, std::ostream* out) {
    *out << c.texture << " opacity " << c.opacity;
}

class SpriteEmitterDrawTest : public ::testing::TestWithParam<SpriteCase> {
protected:
    void SetUp() override {
        env.graphics->Initialize();
        ASSERT_NE(env.recording, nullptr);
        Camera& camera = *env.graphics->camera;
        camera.transform.position = {0, 0};
        camera.transform.scale = {1, 1};
        camera.transform.BuildMatrix();
        Png("Textures/body.png");
        Png("Textures/spark.png");
    }

    void Png(const std::string& relative) {
        std::vector<std::uint8_t> rgba(4 * 4 * 4, 255);
        ASSERT_TRUE(ImageDecoder::WritePng((env.root / relative).string(), rgba.data(), 4, 4));
    }

    static void Read(Component& component, const std::string& block) {
        TextSerializer reader;
        reader.OpenText(block);
        component.Deserialize(reader);
    }

    unsigned TextureOf(const std::string& path) const {
        TextureEntry* entry = env.resources->FindTexture(path);
        return entry ? entry->texture : 0;
    }

    GraphicsTestEnv env;
    ParticleSystem particles;
    std::unique_ptr<TestObject> box;
};

TEST_P(SpriteEmitterDrawTest, ParticlesComeBeforeTheQuad) {
    const SpriteCase& c = GetParam();
    box = std::make_unique<TestObject>(0, 0, 100, 100);
    auto* sprite = box->Add("Sprite", new Sprite());
    auto* emitter = box->Add("Emitter", new Emitter());
    // textName zOrder useChildScale childScale parallax screenFixed opacity
    Read(*sprite, c.texture + " 0 0 0 0 1 0 " + std::to_string(c.opacity));
    // Three endless Point particles of 10 x 10 that live a second.
    // texture pool life type behaviours value countdown minLife maxLife minVel maxVel
    // acceleration posMin posMax angleMin angleMax scales (min/max start, min/max end) opacities
    Read(*emitter, ".\\Textures\\spark.png 3 -1 Point 0 0 0 1 1 0 0 0 0 0 0 0 0 0 0 0 "
                   "10 10 10 10 10 10 10 10 1 1");
    sprite->Initialize();
    emitter->Initialize();
    particles.Update(0.1f);
    ASSERT_EQ(emitter->liveCount, 3);

    env.graphics->Update(0.1f);
    const auto& draws = env.recording->draws;
    ASSERT_EQ(draws.size(), c.quadDrawn ? 4u : 3u);
    unsigned spark = TextureOf(".\\Textures\\spark.png");
    ASSERT_NE(spark, 0u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(draws[i].texture0, spark) << "draw " << i;
        EXPECT_LE(draws[i].world.m[0][0], 10) << "a particle quad, not the 100-wide sprite: " << i;
    }
    if (c.quadDrawn) {
        EXPECT_EQ(draws[3].texture0, TextureOf(".\\Textures\\body.png"));
        EXPECT_FLOAT_EQ(draws[3].world.m[0][0], 100) << "the sprite's own quad comes last";
    }
}

INSTANTIATE_TEST_SUITE_P(Sprites, SpriteEmitterDrawTest,
                         ::testing::Values(SpriteCase{".\\Textures\\body.png", 1, true},
                                           SpriteCase{".\\Textures\\invisible.dds", 1, false},
                                           SpriteCase{".\\Textures\\body.png", 0, false}));

} // namespace
