#pragma once
// The game's picture: a 1280 x 720 view, the size of the window when it opens and of the back
// buffer in a window. Full screen and resized windows show the same view, scaled.
namespace View {

constexpr int Width = 1280;
constexpr int Height = 720;

} // namespace View
