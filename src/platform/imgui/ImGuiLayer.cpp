/*
 * Feeds window input into a private ImGui context and turns each finished frame into triangle
 * draws on a render device. Input calls write into the context's IO state between frames.
 * BeginFrame starts a frame from that state and then applies the releases that were held back.
 * EndFrame produces the draw data, which Draw can submit until the next BeginFrame. ImGui works on
 * one global current context, so the methods select their own before they touch it.
 */
#include "platform/imgui/ImGuiLayer.h"

#include "platform/KeyCodes.h"

#include <algorithm>
#include <cstdint>
#include <imgui.h>

namespace {

const int VkShift = Key::Shift, VkControl = Key::Control, VkAlt = Key::Alt;

// ImGui's named keys as Win32 virtual-key codes.
void MapKeys(ImGuiIO& io) {
    // KeyMap gives the index in KeysDown for each ImGui key. Key() stores by virtual-key code, so
    // the values here must be the same codes.
    io.KeyMap[ImGuiKey_Tab] = Key::Tab;
    io.KeyMap[ImGuiKey_LeftArrow] = Key::Left;
    io.KeyMap[ImGuiKey_RightArrow] = Key::Right;
    io.KeyMap[ImGuiKey_UpArrow] = Key::Up;
    io.KeyMap[ImGuiKey_DownArrow] = Key::Down;
    io.KeyMap[ImGuiKey_PageUp] = Key::PageUp;
    io.KeyMap[ImGuiKey_PageDown] = Key::PageDown;
    io.KeyMap[ImGuiKey_Home] = Key::Home;
    io.KeyMap[ImGuiKey_End] = Key::End;
    io.KeyMap[ImGuiKey_Insert] = Key::Insert;
    io.KeyMap[ImGuiKey_Delete] = Key::Delete;
    io.KeyMap[ImGuiKey_Backspace] = Key::Backspace;
    io.KeyMap[ImGuiKey_Space] = Key::Space;
    io.KeyMap[ImGuiKey_Enter] = Key::Enter;
    io.KeyMap[ImGuiKey_Escape] = Key::Escape;
    // Shares its code with the main Enter key, so ImGui sees both go down together.
    io.KeyMap[ImGuiKey_KeyPadEnter] = Key::Enter;
    io.KeyMap[ImGuiKey_A] = Key::Char('A');
    io.KeyMap[ImGuiKey_C] = Key::Char('C');
    io.KeyMap[ImGuiKey_V] = Key::Char('V');
    io.KeyMap[ImGuiKey_X] = Key::Char('X');
    io.KeyMap[ImGuiKey_Y] = Key::Char('Y');
    io.KeyMap[ImGuiKey_Z] = Key::Char('Z');
}

} // namespace

ImGuiLayer::ImGuiLayer() {
    // Remembered so that creating this layer does not take ImGui away from a context already in
    // use; with none in use, the new one stays current.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.MouseDrawCursor = true; // the game hides the system cursor
    MapKeys(io);
    ImGui::StyleColorsDark();
    ImGui::GetStyle().Alpha = 0.95f;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // NewFrame needs a built atlas, and a frame may begin before Draw has brought a device. The
    // pixels are ignored here; UploadFont fetches them again.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h); // builds the atlas once
    vertices.reserve(4096);
    indices.reserve(8192);
    if (previous)
        ImGui::SetCurrentContext(previous);
}

ImGuiLayer::~ImGuiLayer() {
    ImGui::DestroyContext(context);
}

void ImGuiLayer::Use() const {
    ImGui::SetCurrentContext(context);
}

void ImGuiLayer::Key(int key, bool down) {
    // KeysDown has 512 entries; a code outside them would write past the array.
    if (key < 0 || key >= 512)
        return;
    Use();
    ImGuiIO& io = ImGui::GetIO();
    if (down) {
        io.KeysDown[key] = true;
        keysSeenPending.push_back(key);
        // A new press cancels a waiting release. Without this, down, up, down before one frame
        // would leave the key up while it is still held.
        releaseKeys.erase(std::remove(releaseKeys.begin(), releaseKeys.end(), key), releaseKeys.end());
    } else if (std::find(keysSeenPending.begin(), keysSeenPending.end(), key) != keysSeenPending.end()) {
        // No frame has seen the press yet, so the key stays down until BeginFrame has shown it to
        // ImGui.
        releaseKeys.push_back(key);
    } else {
        io.KeysDown[key] = false;
    }
}

void ImGuiLayer::Text(unsigned codepoint) {
    Use();
    // Drops control characters and DEL, which are not text; Backspace, Enter and the like reach
    // ImGui through Key().
    if (codepoint >= 0x20 && codepoint != 0x7F)
        ImGui::GetIO().AddInputCharacter(codepoint);
}

void ImGuiLayer::MouseButton(int button, bool down) {
    // Only two buttons have slots in buttonSeen and releaseButton.
    if (button < 0 || button > 1)
        return;
    Use();
    ImGuiIO& io = ImGui::GetIO();
    if (down) {
        io.MouseDown[button] = true;
        // The same delay as in Key(), with flags instead of lists: until BeginFrame sets this, a
        // release is only noted.
        buttonSeen[button] = false;
        releaseButton[button] = false;
    } else if (!buttonSeen[button]) {
        releaseButton[button] = true;
    } else {
        io.MouseDown[button] = false;
    }
}

void ImGuiLayer::Wheel(float steps) {
    Use();
    // Adds up, so several wheel events before one frame all count.
    ImGui::GetIO().MouseWheel += steps;
}

void ImGuiLayer::ReleaseAll() {
    Use();
    ImGuiIO& io = ImGui::GetIO();
    std::fill(std::begin(io.KeysDown), std::end(io.KeysDown), false);
    std::fill(std::begin(io.MouseDown), std::end(io.MouseDown), false);
    keysSeenPending.clear();
    releaseKeys.clear();
    // True means that no press is waiting for a frame, so a later release acts at once.
    buttonSeen[0] = buttonSeen[1] = true;
    releaseButton[0] = releaseButton[1] = false;
}

void ImGuiLayer::BeginFrame(float dt, float displayWidth, float displayHeight, float cursorX, float cursorY) {
    Use();
    ImGuiIO& io = ImGui::GetIO();
    // ImGui needs a positive time step; zero, negative or NaN becomes one sixtieth of a second.
    io.DeltaTime = dt > 0 ? dt : 1.0f / 60;
    // At least one pixel each way, since Draw divides by this size.
    io.DisplaySize = ImVec2(std::max(displayWidth, 1.0f), std::max(displayHeight, 1.0f));
    io.MousePos = ImVec2(cursorX, cursorY);
    // Taken from the key table before NewFrame, so a modifier tapped between two frames still
    // counts in this one.
    io.KeyShift = io.KeysDown[VkShift];
    io.KeyCtrl = io.KeysDown[VkControl];
    io.KeyAlt = io.KeysDown[VkAlt];
    // Must run before the held-back releases are applied below. The other way round, a tap between
    // two frames would never be seen as down.
    ImGui::NewFrame();
    // Starting a frame makes the previous draw data invalid, so Draw does nothing until EndFrame.
    frameEnded = false;
    // What this frame saw pressed may now be released.
    for (int b = 0; b < 2; ++b) {
        buttonSeen[b] = true;
        if (releaseButton[b])
            io.MouseDown[b] = false;
        releaseButton[b] = false;
    }
    for (int key : releaseKeys)
        io.KeysDown[key] = false;
    releaseKeys.clear();
    keysSeenPending.clear();
}

void ImGuiLayer::EndFrame() {
    Use();
    ImGui::Render();
    frameEnded = true;
}

bool ImGuiLayer::WantsKeyboard() const {
    Use();
    return ImGui::GetIO().WantTextInput;
}

bool ImGuiLayer::WantsMouse() const {
    Use();
    return ImGui::GetIO().WantCaptureMouse;
}

void ImGuiLayer::UploadFont(IRenderDevice* device) {
    // One texture per device. If creating it failed, the handle is 0 and the next Draw tries
    // again.
    if (device == fontDevice && fontTexture != 0)
        return;
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    fontTexture = device->CreateTextureFromPixels(pixels, w, h);
    fontDevice = device;
    // ImGui hands this id back in its draw commands, where Draw casts it to a TextureHandle again.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(fontTexture)));
}

void ImGuiLayer::Draw(IRenderDevice* device, int backBufferWidth, int backBufferHeight) {
    if (!device || !frameEnded)
        return;
    Use();
    UploadFont(device);
    ImDrawData* data = ImGui::GetDrawData();
    if (!data || !data->Valid || data->DisplaySize.x <= 0 || data->DisplaySize.y <= 0)
        return;
    // Stretches display pixels to the back buffer: a display 800 wide on a buffer 1600 wide gives
    // sx = 2, so x = 100 lands at 200.
    const float sx = static_cast<float>(backBufferWidth) / data->DisplaySize.x,
                sy = static_cast<float>(backBufferHeight) / data->DisplaySize.y;
    const ImVec2 origin = data->DisplayPos;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        // Converted once per list; the list's commands share these vertices and differ in their
        // indices.
        vertices.resize(static_cast<std::size_t>(list->VtxBuffer.Size));
        for (int i = 0; i < list->VtxBuffer.Size; ++i) {
            const ImDrawVert& v = list->VtxBuffer[i];
            vertices[i] = {(v.pos.x - origin.x) * sx, (v.pos.y - origin.y) * sy, v.uv.x, v.uv.y, v.col};
        }
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback || cmd.ElemCount == 0)
                continue;
            indices.resize(cmd.ElemCount);
            // Indices count from the command's own vertex base: index 5 with VtxOffset 100 becomes
            // 105.
            for (unsigned i = 0; i < cmd.ElemCount; ++i)
                indices[i] = list->IdxBuffer[static_cast<int>(cmd.IdxOffset + i)] + cmd.VtxOffset;
            // ClipRect holds left, top, right, bottom. Left and top are cut down, right and bottom
            // rounded to nearest: at scale 1.5 a span from 3 to 5 becomes 4 to 8.
            ScreenClip clip{static_cast<int>((cmd.ClipRect.x - origin.x) * sx),
                            static_cast<int>((cmd.ClipRect.y - origin.y) * sy),
                            static_cast<int>((cmd.ClipRect.z - origin.x) * sx + 0.5f),
                            static_cast<int>((cmd.ClipRect.w - origin.y) * sy + 0.5f)};
            auto texture = static_cast<TextureHandle>(reinterpret_cast<std::uintptr_t>(cmd.TextureId));
            device->DrawScreenTriangles(vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                                        static_cast<int>(indices.size()), texture, clip);
        }
    }
}
