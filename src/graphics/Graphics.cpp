#include "graphics/Graphics.h"

Graphics* gGraphics = nullptr;

Graphics::Graphics(IWindow* w) : window(w) {
    gGraphics = this;
}

Graphics::~Graphics() {
    gGraphics = nullptr;
}
