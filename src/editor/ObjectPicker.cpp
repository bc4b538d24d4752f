#include "editor/ObjectPicker.h"

#include "graphics/Camera.h"
#include "graphics/MatrixMath.h"
#include "graphics/Sprite.h"
#include "objects/CompTransform.h"
#include "objects/GameObject.h"
#include "objects/Rectangle.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace {

// Invisible textures go by any case of their extension ("invisible.DDS" too).
bool Drawn(const Sprite& sprite) {
    std::string name = sprite.textName;
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.find("\\invisible.") == std::string::npos && sprite.opacity != 0;
}

// The point in the space the sprite's transform lives in; false when the view cannot be undone.
bool LayerPoint(const Sprite& sprite, const Camera& camera, const Matrix4& screenView, Vec2 viewPoint,
                Vec2& out) {
    // A screen-fixed sprite's world matrix already carries the screen view, and the screen
    // view is its view as well.
    Matrix4 view = sprite.screenFixed ? MatrixMath::Multiply(screenView, screenView)
                                      : camera.ViewMatrix(sprite.parallax);
    Matrix4 inverse;
    if (!MatrixMath::Inverse(view, inverse))
        return false;
    Vec4f p = MatrixMath::TransformPoint(viewPoint, inverse);
    out = {p.x, p.y};
    return true;
}

bool Holds(const Sprite& sprite, const Camera& camera, const Matrix4& screenView, Vec2 viewPoint) {
    const GameObject* object = sprite.owner;
    if (!object || !object->alive)
        return false;
    // Helpers drawn over the level (the cursor, the next-step outline and the radius marker
    // over a hovered box) are never picked: a click on a box selects the box.
    for (const char* helper : {"MouseBehavior", "NextStepBehavior", "AreaBehavior"})
        if (object->Get(helper))
            return false;
    const auto* t = object->Get<CompTransform>();
    Vec2 point;
    if (!t || !LayerPoint(sprite, camera, screenView, viewPoint, point))
        return false;
    Vec2 push;
    return Overlap(Rectangle(0, 0, 0, point),
                   Rectangle(std::fabs(t->scale.x), std::fabs(t->scale.y), t->rotation, t->position), push);
}

} // namespace

GameObject* ObjectPicker::Pick(const std::vector<Sprite*>& sprites, const Camera& camera,
                               const Matrix4& screenView, Vec2 viewPoint) {
    std::vector<Sprite*> order(sprites);
    std::stable_sort(order.begin(), order.end(),
                     [](const Sprite* a, const Sprite* b) { return a->zOrder < b->zOrder; });
    // World sprites that are drawn, then drawn screen-fixed ones (full-screen overlays such as
    // the noise would otherwise hide the whole level), then invisible world sprites (triggers).
    // Invisible screen-fixed sprites (menu buttons at rest) are never picked.
    struct Pass {
        bool drawn, screenFixed;
    };
    for (Pass pass : {Pass{true, false}, Pass{true, true}, Pass{false, false}})
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            if (*it && Drawn(**it) == pass.drawn && (*it)->screenFixed == pass.screenFixed &&
                Holds(**it, camera, screenView, viewPoint))
                return (*it)->owner;
    return nullptr;
}
