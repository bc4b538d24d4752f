#include "engine/Engine.h"
#include "engine/WindowManager.h"
#include "platform/DiskFileSystem.h"
#include "platform/IAudioDevice.h"
#include "platform/Platform.h"
#include "platform/sdl/ProcessPriority.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlClock.h"
#include "platform/sdl/SdlRenderDevice.h"
#include "platform/sdl/SdlWindow.h"

namespace {

int RunGame() {
    RaiseProcessPriority();
    Engine* engine = new Engine();
    if (!gWindowManager) {
        // Without a window the game could never be closed: it ends here (the user has been told).
        delete engine;
        return 1;
    }
    engine->Initialize();
    engine->Update(0.0f);
    engine->Shutdown();
    delete engine;
    return 0;
}

} // namespace

int main() {
    SdlWindow window;
    SdlClock clock;
    DiskFileSystem files(DiskFileSystem::ExecutableFolder() + "/content", DiskFileSystem::UserDataHome());
    IAudioDevice* audio = MakeSdlAudioDevice();

    Platform& platform = GetPlatform();
    platform.window = &window;
    platform.clock = &clock;
    platform.files = &files;
    platform.audio = audio;
    platform.makeRenderDevice = MakeSdlRenderDevice;

    int status = RunGame();

    platform = Platform{};
    delete audio;
    return status;
}
