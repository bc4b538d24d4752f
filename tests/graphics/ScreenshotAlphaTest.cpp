// A screenshot holds what the screen shows: translucent sprites blend into its colours, and
// every pixel of the file is opaque.
#include "GraphicsTestEnv.h"
#include "graphics/Sprite.h"
#include "objects/GameObject.h"
#include "objects/TextSerializer.h"
#include "platform/sdl/ImageDecoder.h"
#include "platform/sdl/OffscreenRenderDevice.h"

#include <gtest/gtest.h>
#include <vector>

TEST(Screenshot, TranslucentSpritesLeaveTheFileOpaque) {
#if defined(__SANITIZE_ADDRESS__)
    // The skip returns from the test before the environment exists, so no OpenGL device is made.
    GTEST_SKIP() << "OpenGL driver leaks at exit under the leak checker";
#endif
    GraphicsTestEnv env([](IWindow*) { return MakeOffscreenRenderDevice(320, 180); });
    env.graphics->Initialize();
    if (!env.graphics->device)
        GTEST_SKIP() << "no OpenGL 3.3 core context on this machine";
    GameObject object;
    CompTransform transform;
    transform.scale = {4000, 4000}; // covers the whole view
    transform.BuildMatrix();
    transform.owner = &object;
    auto* sprite = new Sprite();
    sprite->owner = &object;
    object.components[CompTransform::TypeName] = &transform;
    object.components[Sprite::TypeName] = sprite;
    TextSerializer reader;
    // The alpha is 0.5 x 255 cut down to 127, so white over black should give about 127 in each
    // colour channel.
    reader.OpenText(".\\Textures\\missing.png 0 0 0 0 1 0 0.5"); // white at half opacity
    sprite->Deserialize(reader);
    sprite->Initialize();

    env.graphics->Update(1.0f / 60);
    std::string shot = (env.root / "shot.png").string();
    ASSERT_TRUE(env.graphics->device->SaveScreenshot(shot));
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(ImageDecoder::DecodeFile(shot, pixels, width, height));
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width) * height * 4);
    // Four bytes per pixel, rows from the top: at 320 x 180 the centre is row 90, column 160, byte
    // (90 x 320 + 160) x 4 = 115840. The size check above keeps this index in range.
    const std::uint8_t* centre = &pixels[(static_cast<std::size_t>(height / 2) * width + width / 2) * 4];
    EXPECT_NEAR(centre[0], 127, 3) << "white at half opacity over the black clear";
    EXPECT_EQ(centre[3], 255);
    // Alpha is each fourth byte, starting at 3. The sprite was drawn with alpha 127, and none of
    // that may reach the file.
    for (std::size_t i = 3; i < pixels.size(); i += 4)
        ASSERT_EQ(pixels[i], 255) << "pixel " << i / 4;

    // The sprite goes before env, which was declared first and is destroyed last. Clearing the map
    // drops the pointers to the sprite and to the local transform before either is gone.
    sprite->Destroy();
    object.components.clear();
    delete sprite;
}
