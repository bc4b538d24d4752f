/*
 * Plays an input script through the engine for a number of frames and gathers the results: trace
 * lines, screenshots and a final state dump. Run checks the inputs through Prepare, parses the
 * script and builds the backend, and Simulate then creates the engine, drives it frame by frame
 * and writes the outputs. Bad input ends the run with 2 before an engine exists. Later failures
 * set the shared status to 1, and the remaining outputs are still attempted.
 */
#include "SimRunner.h"
#include "graphics/RandomGenerator.h"

#include "Dump.h"
#include "InputScript.h"
#include "Trace.h"

#include "audio/AudioManager.h"
#include "engine/Engine.h"
#include "engine/WindowManager.h"
#include "flow/GameStateManager.h"
#include "flow/LoadingBehavior.h"
#include "gameplay/PlayerPosition.h"
#include "gameplay/SMPlayerMove.h"
#include "graphics/Graphics.h"
#include "platform/IRenderDevice.h"
#include "platform/Platform.h"
#include "platform/disk/DiskFileSystem.h"
#include "platform/headless/HeadlessWindow.h"
#include "platform/sdl/PlatformBackend.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace {

bool ReadFile(const std::string& path, std::string& out) {
    std::error_code ec;
    // On Linux a directory can be opened as a stream and fails only when read, so it is turned
    // away first.
    if (fs::is_directory(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    // An empty file counts as read: inserting its empty buffer marks only the string stream as
    // failed, not in.
    return !in.bad();
}

bool WriteText(const std::string& path, const std::string& text) {
    if (path == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return std::fflush(stdout) == 0;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a write error such as a full disk shows in fail() only after
    // it.
    out.close();
    return !out.fail();
}

// The client pixel that shows a world point with the current camera: the camera's view, the
// 1280 x 720 reference screen scaled to the client size, then pixels from the top left.
bool WorldToClient(float wx, float wy, int& x, int& y) {
    if (!gGraphics || !gGraphics->camera || !gWindowManager)
        return false;
    const Vec2 s = gGraphics->camera->WorldToScreen({wx, wy});
    int width = gWindowManager->width;
    int height = gWindowManager->height;
    // Screen coordinates start at the centre with y upwards, client pixels at the top left with y
    // downwards. In a 1280 x 720 client, (100, 50) becomes pixel (740, 310).
    float cx = std::round(s.x + static_cast<float>(width / 2));
    float cy = std::round(static_cast<float>(height / 2) - s.y);
    // Casting a NaN or a float beyond the range of int is undefined, so such points are refused;
    // 1e8 lies well inside that range.
    if (!std::isfinite(cx) || !std::isfinite(cy) || std::fabs(cx) > 1e8f || std::fabs(cy) > 1e8f)
        return false;
    x = static_cast<int>(cx);
    y = static_cast<int>(cy);
    return true;
}

std::string MakeTemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "talve-sim-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer that ends in a
    // null character.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        return "";
    return buffer.data();
}

} // namespace

SimRunner::SimRunner(SimOptions o) : options(std::move(o)) {}

// Fills in the defaults for the content and saves folders and loads the script file. A false
// return leaves the reason in error, and Run turns it into status 2.
bool SimRunner::Prepare() {
    if (options.content.empty())
        options.content = DiskFileSystem::ExecutableFolder() + "/content";
    std::error_code ec;
    if (!fs::is_directory(options.content, ec)) {
        error = "content folder not found: " + options.content;
        return false;
    }
    if (!options.inputFile.empty()) {
        std::string text;
        if (!ReadFile(options.inputFile, text)) {
            error = "cannot read input script: " + options.inputFile;
            return false;
        }
        // The file's script comes first, then the caller's text. The newline keeps a last line
        // without one from running into the text's first line.
        options.inputText = text + "\n" + options.inputText;
    }
    savesFolder = options.saves;
    if (savesFolder.empty()) {
        savesFolder = MakeTemporaryFolder();
        // Marks the folder as this run's own, so that Run deletes it; a folder given in the
        // options is kept.
        temporarySaves = true;
        if (savesFolder.empty()) {
            error = "cannot create a temporary saves folder";
            return false;
        }
    }
    return true;
}

int SimRunner::Run() {
    std::vector<ScriptedEvent> script;
    if (!Prepare())
        return 2;
    std::string scriptError;
    if (!InputScript::Parse(options.inputText, script, scriptError)) {
        error = (options.inputFile.empty() ? std::string("input script") : options.inputFile) + ": " +
                scriptError;
        if (temporarySaves)
            fs::remove_all(savesFolder);
        return 2;
    }

    PlatformBackend::Kind kind =
        options.render ? PlatformBackend::Kind::Offscreen : PlatformBackend::Kind::Recording;
    // The backend stays alive until Run returns, so it outlasts the engine that Simulate creates
    // and deletes.
    PlatformBackend backend(
        {kind, options.content, savesFolder, options.screenWidth, options.screenHeight, options.realtime});
    HeadlessWindow& window = *backend.ScriptedWindow();
    window.SetScript(std::move(script));
    window.SetWorldToClient(WorldToClient);

    int result = Simulate();
    if (temporarySaves) {
        std::error_code ec;
        // With the error code a failed removal does not throw, and the simulation's result is
        // still returned.
        fs::remove_all(savesFolder, ec);
    }
    return result;
}

// A game process starts once; the simulator may run many games in one process, so the
// process-wide state starts each run as a fresh process would have it.
void SimRunner::ResetProcessState() {
    playerPosition = {0, 0};
    loadFinished = false;
    loadProgress = 0;
    audioMuted = false;
    SMPlayerMove::landingPending = false;
    SMPlayerMove::jumpStarted = false;
    SMPlayerMove::moveAirborne = false;
    LoadingBehavior::liveCount = 0;
    LoadingBehavior::pending = 0;
    LoadingBehavior::doneCount = 0;
    RandomGenerator::Shared().Seed(1); // as a fresh process's generator starts
}

// The steps depend on their order: process state is reset before the engine is created, and the
// dump and failure text are taken before the engine is deleted.
int SimRunner::Simulate() {
    ResetProcessState();
    auto* engine = new Engine();
    engine->firstLevel = options.level;
    engine->Initialize();
    HeadlessWindow* window = static_cast<HeadlessWindow*>(GetPlatform().window);

    std::unique_ptr<std::ofstream> traceFile;
    if (!options.traceFile.empty() && options.traceFile != "-")
        traceFile = std::make_unique<std::ofstream>(options.traceFile, std::ios::trunc);
    // Created after Initialize, because the constructor hooks the event registry only if one
    // exists by then. Events sent in BeginLoop are therefore listed with frame 0.
    Trace tracer;
    if (options.render && gGraphics && gGraphics->device)
        gGraphics->device->CountFragments(true);
    engine->BeginLoop();
    // The engine may quit early, and the frame in which it does so still counts: quitting during
    // frame 9 of 100 leaves framesRun at 10.
    for (long long frame = 0; frame < options.frames && !engine->quit; ++frame) {
        window->SetFrame(frame);
        auto begin = std::chrono::steady_clock::now();
        engine->RunFrame();
        // Measures RunFrame alone; the callback, trace output and screenshots come after the clock
        // is read.
        double frameMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        ++framesRun;
        if (options.afterFrame)
            options.afterFrame(frame);
        if (traceFile || options.traceFile == "-" || options.keepTrace) {
            // A time of -1 makes FrameLine leave out the frameMs key.
            std::string line = tracer.FrameLine(frame, options.frameTimes ? frameMs : -1);
            if (traceFile)
                *traceFile << line << '\n';
            else if (options.traceFile == "-")
                std::printf("%s\n", line.c_str());
            // The line is moved away here, so this has to come after it is written out.
            if (options.keepTrace)
                trace.push_back(std::move(line));
        } else {
            // Without this the events of untraced frames would pile up in memory for the whole
            // run.
            tracer.SkipFrame();
        }
        TakeScreenshots(frame);
    }
    // Taken before Shutdown, while the engine's state is still there to read.
    dump = Dump::State(framesRun);
    engine->Shutdown();
    failure = engine->failure;
    delete engine;
    if (!failure.empty()) {
        // As the game ends when it cannot go on: the message box's text on stderr, status 1.
        std::fprintf(stderr, "LM407: %s\n", failure.c_str());
        status = 1;
    }

    // Frames count from 0, so after 100 frames the last valid screenshot is 99; a request for 100
    // is reported and makes the status 1.
    for (const auto& [frame, file] : options.screenshots)
        if (frame >= framesRun) {
            std::fprintf(stderr, "talve-sim: frame %lld was not run; no screenshot %s\n", frame,
                         file.c_str());
            status = 1;
        }
    if (traceFile) {
        traceFile->close();
        // Checked once after closing, which catches a failed open, failed writes and a failed
        // final flush alike.
        if (traceFile->fail()) {
            std::fprintf(stderr, "talve-sim: cannot write trace %s\n", options.traceFile.c_str());
            status = 1;
        }
    }
    if (!options.dumpFile.empty() && !WriteText(options.dumpFile, dump + "\n")) {
        std::fprintf(stderr, "talve-sim: cannot write dump %s\n", options.dumpFile.c_str());
        status = 1;
    }
    return status;
}

// Saves every screenshot requested for this frame, so one frame may go to several files. A missing
// device counts as a failed save, and a failure does not stop the others or the run.
bool SimRunner::TakeScreenshots(long long frame) {
    bool ok = true;
    for (const auto& [shotFrame, file] : options.screenshots) {
        if (shotFrame != frame)
            continue;
        IRenderDevice* device = gGraphics ? gGraphics->device : nullptr;
        if (!device || !device->SaveScreenshot(file)) {
            std::fprintf(stderr, "talve-sim: cannot save the screenshot of frame %lld to %s\n", frame,
                         file.c_str());
            status = 1;
            ok = false;
        }
    }
    return ok;
}
