/*
 * Builds the window, clock, file system and audio device for the chosen kind and installs them in
 * the global platform for as long as the object lives. The global holds bare pointers to parts
 * owned here, plus a function that makes the render device when it is called. Backends that
 * overlap must end in reverse order, since each one puts back the platform it found.
 */
#include "platform/sdl/PlatformBackend.h"

#include "platform/IAudioDevice.h"
#include "platform/disk/DiskFileSystem.h"
#include "platform/headless/HeadlessAudioDevice.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/headless/RecordingRenderDevice.h"
#include "platform/sdl/OffscreenRenderDevice.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlClock.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/SoundDecoder.h"

PlatformBackend::PlatformBackend(const Choice& choice)
    : saved(GetPlatform()), window(MakeWindow(choice)), clock(MakeClock(choice)),
      files(std::make_unique<DiskFileSystem>(choice.content, choice.documents)),
      audio(MakeAudio(choice.kind)) {
    // The cast relies on MakeWindow() building a HeadlessWindow for each kind but Desktop; the two
    // conditions must change together.
    if (choice.kind != Kind::Desktop)
        scripted = static_cast<HeadlessWindow*>(window.get());
    Platform& platform = GetPlatform();
    platform.window = window.get();
    platform.clock = clock.get();
    platform.files = files.get();
    platform.audio = audio.get();
    platform.makeRenderDevice = RenderDeviceMaker(choice.kind);
}

// This body runs before the members are destroyed, so the global stops pointing at the parts
// before they go.
PlatformBackend::~PlatformBackend() {
    GetPlatform() = saved;
}

std::unique_ptr<IWindow> PlatformBackend::MakeWindow(const Choice& choice) {
    if (choice.kind == Kind::Desktop)
        return std::make_unique<SdlWindow>();
    return std::make_unique<HeadlessWindow>(choice.screenWidth, choice.screenHeight);
}

std::unique_ptr<IClock> PlatformBackend::MakeClock(const Choice& choice) {
    if (choice.kind == Kind::Desktop || choice.systemClock)
        return std::make_unique<SdlClock>();
    return std::make_unique<HeadlessClock>();
}

// The windowless kinds measure a sound's length as the desktop's decoder reads it.
std::unique_ptr<IAudioDevice> PlatformBackend::MakeAudio(Kind kind) {
    if (kind == Kind::Desktop)
        return std::unique_ptr<IAudioDevice>(MakeSdlAudioDevice());
    return std::unique_ptr<IAudioDevice>(MakeHeadlessAudioDevice(SoundFileDuration));
}

std::function<IRenderDevice*(IWindow*)> PlatformBackend::RenderDeviceMaker(Kind kind) {
    switch (kind) {
    case Kind::Desktop:
        return MakeSdlRenderDevice;
    case Kind::Offscreen:
        // The surface takes the fixed view size, not the choice's screen size, and the window
        // argument is ignored because the device makes its own.
        return [](IWindow*) { return MakeOffscreenRenderDevice(View::Width, View::Height); };
    case Kind::Recording:
        // Recording leaves the switch for the return below, which also gives the function a result
        // for a value outside the enumeration.
        break;
    }
    return [](IWindow*) -> IRenderDevice* { return new RecordingRenderDevice(); };
}
