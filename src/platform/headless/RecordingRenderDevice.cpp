/*
 * Keeps a running draw state and a list of what was drawn with it. The state setters change one
 * pending record; a buffer or memory draw appends a copy of that record, so later state changes
 * leave earlier entries alone. Text and screen draws start from a fresh record and carry none of
 * the pending state. BeginScene empties the list, while the state and the textures last from scene
 * to scene.
 */
#include "platform/headless/RecordingRenderDevice.h"

#include "formats/DdsReader.h"
#include "platform/disk/RegularFile.h"

#include <cstring>

namespace {

// Reads the size from fixed offsets: an 8-byte signature, a 4-byte chunk length, "IHDR" at 12,
// width at 16 and height at 20, hence the 24-byte minimum. The picture data is not looked at.
bool PngSize(const std::vector<std::uint8_t>& bytes, int& w, int& h) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes.size() < 24 || std::memcmp(bytes.data(), signature, 8) != 0 ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        return false;
    // PNG numbers are big-endian: the bytes 00 00 01 00 give 256.
    auto be32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 |
                                          bytes[at + 3]);
    };
    std::uint32_t width = be32(16), height = be32(20);
    // Checked before the outputs are written, so a refused picture leaves w and h as they were.
    if (width == 0 || height == 0 || width > DdsReader::MaxSide || height > DdsReader::MaxSide)
        return false;
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}

} // namespace

bool RecordingRenderDevice::BeginScene() {
    draws.clear();
    ++scenes;
    return true;
}

bool RecordingRenderDevice::Reset(int w, int h) {
    // A refused size keeps the old one and is not counted as a reset.
    if (w <= 0 || h <= 0)
        return false;
    width = w;
    height = h;
    ++resets;
    return true;
}

void RecordingRenderDevice::BackBufferSize(int& w, int& h) const {
    w = width;
    h = height;
}

void RecordingRenderDevice::SetTransform(TransformType type, const Matrix4& matrix) {
    if (type == TransformType::World)
        state.world = matrix;
    else if (type == TransformType::View)
        state.view = matrix;
}

void RecordingRenderDevice::SetTexture(int stage, TextureHandle texture) {
    if (stage == 0)
        state.texture0 = texture;
    else if (stage == 1)
        state.texture1 = texture;
}

void RecordingRenderDevice::SetSpriteBlend(std::uint32_t stageConstant) {
    state.stageConstant = stageConstant;
    // Clears what SetWaveBlend set, so a recorded draw has one blend or the other.
    state.waveBlend = false;
}

void RecordingRenderDevice::SetWaveBlend(std::uint8_t) {
    state.waveBlend = true;
}

// A DDS file is decoded in full just to prove that it can be; its pixels are dropped. Failure
// returns 0 and uses up no handle.
TextureHandle RecordingRenderDevice::CreateTextureFromFile(const std::string& diskPath) {
    std::vector<std::uint8_t> bytes;
    if (!ReadRegularFile(diskPath, bytes))
        return 0;
    Texture texture;
    texture.path = diskPath;
    if (DdsReader::IsDds(bytes.data(), bytes.size())) {
        std::vector<std::uint8_t> rgba;
        if (!DdsReader::Decode(bytes.data(), bytes.size(), rgba, texture.width, texture.height))
            return 0;
    } else if (!PngSize(bytes, texture.width, texture.height)) {
        return 0;
    }
    TextureHandle handle = nextTexture++;
    textures[handle] = texture;
    return handle;
}

VertexBufferHandle RecordingRenderDevice::CreateVertexBuffer(const QuadVertex* vertices, int count) {
    // The vertices are not kept; the non-zero handle is what lets DrawPrimitive record a draw.
    return vertices && count > 0 ? nextBuffer++ : 0;
}

void RecordingRenderDevice::DrawPrimitive(VertexBufferHandle buffer, int, int triangleCount) {
    if (buffer == 0 || triangleCount <= 0)
        return;
    Draw d = state;
    d.kind = Draw::Buffer;
    d.triangles = triangleCount;
    draws.push_back(d);
}

void RecordingRenderDevice::DrawPrimitiveUP(const QuadVertex* vertices, int triangleCount) {
    if (!vertices || triangleCount <= 0)
        return;
    Draw d = state;
    d.kind = Draw::Memory;
    d.triangles = triangleCount;
    draws.push_back(d);
}

void RecordingRenderDevice::DrawText(const std::string& text, int, int, int, int, std::uint32_t) {
    Draw d;
    d.kind = Draw::Text;
    d.text = text;
    draws.push_back(d);
}

TextureHandle RecordingRenderDevice::CreateTextureFromPixels(const std::uint8_t* rgba, int w, int h) {
    if (!rgba || w <= 0 || h <= 0)
        return 0;
    TextureHandle handle = nextTexture++;
    textures[handle] = Texture{"", w, h};
    return handle;
}

void RecordingRenderDevice::DrawScreenTriangles(const ScreenVertex* vertices, int vertexCount,
                                                const std::uint32_t* indices, int indexCount,
                                                TextureHandle texture, const ScreenClip& clip) {
    if (!vertices || !indices || vertexCount <= 0 || indexCount < 3)
        return;
    Draw d;
    d.kind = Draw::Screen;
    d.texture0 = texture;
    // Counts whole triangles: 7 indices give 2.
    d.triangles = indexCount / 3;
    d.clip = clip;
    draws.push_back(d);
}
