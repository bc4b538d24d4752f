#pragma once

// Compiles a vertex and a fragment shader and links them into a program of the current OpenGL
// context; 0 when either does not compile or the program does not link.
unsigned LinkGlProgram(const char* vertexSource, const char* fragmentSource);

// The fragment shader of sprites, text and the editor's triangles: stage 0 modulated by the
// vertex colour (inputs uv and tint).
extern const char* const TintedTextureShader;
