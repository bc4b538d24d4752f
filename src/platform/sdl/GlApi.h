#pragma once
// The OpenGL API the device is written against: OpenGL 3.3 core through libepoxy on the desktop,
// OpenGL ES 3.0 (WebGL 2) in a browser. Both run the same calls; the shaders are written in the
// language both share and are compiled after GlShaderPrelude, the lines that differ.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
inline constexpr const char* GlShaderPrelude = "#version 300 es\nprecision highp float;\n";
#else
#include <epoxy/gl.h>
inline constexpr const char* GlShaderPrelude = "#version 330 core\n";
#endif
