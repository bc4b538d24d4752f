#include "platform/web/WebMainLoop.h"

#include "Dump.h"
#include "engine/Engine.h"
#include "platform/sdl/GlApi.h"

#include <emscripten.h>
#include <emscripten/html5.h>

WebMainLoop* WebMainLoop::running = nullptr;

WebMainLoop::WebMainLoop(Engine* e, long long frame) : engine(e), captureFrame(frame) {}

void WebMainLoop::Start() {
    running = this;
    engine->BeginLoop();
    // 0 frames per second: the browser's animation frames pace the loop.
    emscripten_set_main_loop_arg(Frame, this, 0, 1);
}

void WebMainLoop::Frame(void* self) {
    static_cast<WebMainLoop*>(self)->RunOne();
}

void WebMainLoop::RunOne() {
    double start = emscripten_get_now();
    bool goOn = engine->RunFrame();
    lastFrameMs = emscripten_get_now() - start;
    bool stopHere = captureFrame >= 0 && engine->frameNumber == captureFrame + 1;
    if (captureRequested || stopHere)
        Capture();
    if (stopHere) {
        emscripten_pause_main_loop();
        EM_ASM({
            if (Module.talveStopped)
                Module.talveStopped();
        });
    }
    if (!firstFrameShown) {
        firstFrameShown = true;
        EM_ASM({
            if (Module.talveFirstFrame)
                Module.talveFirstFrame();
        });
    }
    if (!goOn)
        End();
}

// Read before the browser shows the frame: afterwards its drawing buffer is gone.
void WebMainLoop::Capture() {
    captureRequested = false;
    emscripten_get_canvas_element_size("#canvas", &captureWidth, &captureHeight);
    captured.assign(static_cast<std::size_t>(captureWidth) * captureHeight * 4, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, captureWidth, captureHeight, GL_RGBA, GL_UNSIGNED_BYTE, captured.data());
}

const std::string& WebMainLoop::State() {
    state = Dump::State(engine->frameNumber);
    return state;
}

// The game quit (Escape on the start screen): the page says so; a reload starts it again.
void WebMainLoop::End() {
    emscripten_cancel_main_loop();
    running = nullptr;
    engine->Shutdown();
    delete engine;
    engine = nullptr;
    EM_ASM({
        if (Module.talveEnded)
            Module.talveEnded();
    });
}
