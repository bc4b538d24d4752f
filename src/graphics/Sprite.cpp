/*
 * Draws one textured quad per sprite, along with the emitter of the same owner. The constructor
 * enters the sprite in Graphics' list, Initialize fetches the transform that Draw needs, and
 * Destroy gives back the texture and leaves the list. Textures are held by path: heldTexture is
 * the path a reference was taken for, textName the one drawn and edited. Fields is the single
 * description that loading, saving, the dump and the editor rows share.
 */
#include "graphics/Sprite.h"
#include "objects/FieldList.h"

#include "editor/TweakWrappers.h"
#include "graphics/Emitter.h"

#include "graphics/Graphics.h"
#include "graphics/MatrixMath.h"
#include "graphics/ResourcesManager.h"
#include "objects/Angle.h"
#include "objects/CompTransform.h"
#include "objects/GameObject.h"
#include "objects/IDeserializer.h"
#include "objects/ISerializer.h"
#include "objects/JsonWriter.h"
#include "platform/IRenderDevice.h"

#include <algorithm>

namespace {

using Angle::Pi;

} // namespace

Sprite::Sprite() {
    if (gGraphics)
        gGraphics->sprites.push_back(this);
}

Sprite::~Sprite() {
    // A sprite destroyed without Destroy() must not stay in the draw list.
    RemoveFromGraphics();
    transform = nullptr;
    textName.clear();
}

// The pointer in the list does not own the sprite, so it has to go before the sprite dies or the
// next pass would follow a dangling pointer.
void Sprite::RemoveFromGraphics() {
    if (!gGraphics)
        return;
    auto& list = gGraphics->sprites;
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end())
        list.erase(it);
}

// Marks the list unsorted because the constructor appended this sprite at the end, whatever its
// zOrder.
void Sprite::Initialize() {
    transform = owner ? owner->Get<CompTransform>() : nullptr;
    flipped = false;
    if (gGraphics)
        gGraphics->spritesSorted = false;
}

// The loaded flag makes sure the reference is given back once; a second call finds it false and
// releases nothing.
void Sprite::Destroy() {
    if (gResourcesManager && loaded)
        gResourcesManager->ReleaseTexture(heldTexture);
    loaded = false;
    heldTexture.clear();
    RemoveFromGraphics();
}

void Sprite::SetTexture(const std::string& path) {
    if (gResourcesManager) {
        // Releases heldTexture, not textName, because textName can be changed without a load and
        // the count belongs to the path that was loaded.
        if (loaded)
            gResourcesManager->ReleaseTexture(heldTexture);
        gResourcesManager->LoadTexture(path);
    }
    heldTexture = path;
    textName = path;
    loaded = true;
}

void Sprite::Deserialize(ISerializer& reader) {
    textName.clear(); // a block cut short names no texture
    Fields().Read(reader);
    // Reading the same texture again must not take a second reference, so only a first load or a
    // changed name reaches SetTexture.
    if (!loaded || textName != heldTexture)
        SetTexture(std::string(textName));
    loaded = true;
}

void Sprite::Serialize(IDeserializer& writer) {
    Fields().Write(writer, TypeName);
}

void Sprite::DumpFields(JsonWriter& w) const {
    Fields().Dump(w);
}

// Fits a child to its parent: on the axis where their centres agree it takes the parent's size,
// and on the other it sits inside the parent's edge on its own side. Nothing moves when neither
// coordinate agrees.
void Sprite::ApplyChildScale() {
    if (!transform || !owner || !owner->parent)
        return;
    auto* parent = owner->parent->Get<CompTransform>();
    if (!parent)
        return;
    const Vec2& p = parent->position;
    const Vec2& ps = parent->scale;
    Vec2 c = transform->position;
    Vec2 placed = c;
    // An exact comparison, which holds again at the next draw because the shared coordinate is
    // copied from the parent.
    if (c.x == p.x) {
        childScale.x = ps.x;
        placed.x = p.x;
        // With the parent at y 0 and 100 high, and a child at y 30 with childScale.y 20, the
        // result is 0 + 50 - 10 = 40: both upper edges lie at 50.
        placed.y = p.y < c.y ? p.y + ps.y / 2 - childScale.y / 2 : p.y - ps.y / 2 + childScale.y / 2;
    } else if (c.y == p.y) {
        childScale.y = ps.y;
        placed.y = p.y;
        placed.x = p.x < c.x ? p.x + ps.x / 2 - childScale.x / 2 : p.x - ps.x / 2 + childScale.x / 2;
    }
    transform->position = placed;
    transform->BuildMatrix();
}

void Sprite::DrawEmitter(IRenderDevice* device) {
    auto* emitter = owner ? owner->Get<Emitter>() : nullptr;
    if (!emitter)
        return;
    TextureEntry* entry = gResourcesManager ? gResourcesManager->FindTexture(emitter->textureName) : nullptr;
    if (device)
        device->SetTexture(0, entry ? entry->texture : 0);
    if (gMeshDrawTarget)
        emitter->Draw(*gMeshDrawTarget);
}

// The emitter comes first, so its particles lie behind the sprite and still show when the sprite
// itself is invisible or fully transparent.
void Sprite::Draw(IRenderDevice* device) {
    DrawEmitter(device);
    if (textName.find("\\invisible.dds") != std::string::npos || opacity == 0)
        return;
    if (!transform || !gGraphics) {
        drawOffset = {0, 0};
        return;
    }
    // Set after the emitter has drawn, since its particles may have left another opacity in the
    // blend.
    gGraphics->SetSpriteBlend(opacity);
    TextureEntry* entry = gResourcesManager ? gResourcesManager->FindTexture(textName) : nullptr;
    if (device)
        device->SetTexture(0, entry ? entry->texture : 0);
    if (useChildScale) {
        ApplyChildScale();
        // childScale overwrites the transform's scale at each draw, so a scale set on the
        // transform directly does not last.
        transform->scale = childScale;
        transform->BuildMatrix();
    }
    Matrix4 world;
    if (screenFixed) {
        // Keeps Graphics' record equal to the view set on the device, as SetLayerView does for the
        // other branch.
        gGraphics->viewMatrix = gGraphics->screenViewMatrix;
        if (device)
            device->SetTransform(TransformType::View, gGraphics->screenViewMatrix);
        world = MatrixMath::Multiply(transform->ToMatrix4x4(), gGraphics->screenViewMatrix);
    } else {
        gGraphics->SetLayerView(parallax);
        Vec2 offset = drawOffset;
        // The offset moves only the picture: at x 10 with offset 3 the matrix is built for 13,
        // then the position goes back to 10 for the rest of the game.
        transform->position = transform->position + offset;
        transform->BuildMatrix();
        world = transform->ToMatrix4x4();
        // With row vectors the left matrix applies first, so the half turn happens about the
        // sprite's own centre. The other way round it would also mirror its position in the world.
        if (flipped)
            world = MatrixMath::Multiply(MatrixMath::RotationY(Pi), world);
        transform->position = transform->position - offset;
        transform->BuildMatrix();
    }
    if (device) {
        device->SetTransform(TransformType::World, world);
        // Two triangles, the six vertices of CreateQuad. The handle is read at each draw because a
        // device reset replaces it.
        device->DrawPrimitive(gGraphics->quad, 0, 2);
    }
    // An offset counts for one draw and must be set again for the next.
    drawOffset = {0, 0};
}

namespace {

void GetZOrder(void* value, void* client) {
    *static_cast<int*>(value) = static_cast<Sprite*>(client)->zOrder;
}
// Edits pass through here so that the flag is cleared; a plain write would leave the sprite in its
// old place in the drawing order.
void SetZOrder(const void* value, void* client) {
    static_cast<Sprite*>(client)->zOrder = *static_cast<const int*>(value);
    if (gGraphics)
        gGraphics->spritesSorted = false;
}

} // namespace

// The block's order; the dump names the texture, the order, the opacity before the parallax,
// and whether the sprite is drawn flipped.
FieldList Sprite::Fields() const {
    auto* self = const_cast<Sprite*>(this); // the list reads and writes through it
    FieldList fields("SpriteTexture", false);
    // The order of these calls is the order in the block, so moving one would break the reading of
    // existing files; DumpAt orders the dump separately.
    fields.Word(self->textName, "Texture_Name", "textName", "texture").DumpAt(0);
    fields.Int(self->zOrder, "z_order", "zOrder", "zOrder").Through(GetZOrder, SetZOrder, self).DumpAt(1);
    fields.Flag(self->useChildScale, "", "", nullptr);
    fields.Pair(self->childScale, "", "", "", nullptr);
    fields.Float(self->parallax, "parallax_", "Parallax", "parallax").DumpAt(3);
    fields.Flag(self->screenFixed, "", "", "screenFixed").DumpAt(5);
    fields.Float(self->opacity, "opacity_", "Opacity", "opacity").DumpAt(2);
    fields.Flag(self->flipped, "", "", "flipped").NotInFile().DumpAt(4);
    return fields;
}

// Its own rows, then one for the scale of each child that takes its scale from it.
void Sprite::AddEditorUI(TweakBar* bar) {
    Fields().AddRows(bar);
    if (owner) {
        const auto* mine = owner->Get<CompTransform>();
        for (size_t i = 0; i < owner->children.size(); ++i) {
            GameObject* child = owner->children[i];
            auto* sprite = child ? child->Get<Sprite>() : nullptr;
            if (!sprite || !sprite->useChildScale)
                continue;
            const auto* theirs = child->Get<CompTransform>();
            // A child in line on x has its childScale.x overwritten by ApplyChildScale, so only y
            // is worth editing; otherwise the row edits x.
            bool sameX = mine && theirs && theirs->position.x == mine->position.x;
            // The index keeps the row and group names of several children apart.
            const std::string index = std::to_string(i);
            AddFloat(bar, "ChildScale_" + index, sameX ? &sprite->childScale.y : &sprite->childScale.x,
                     "ChildScale" + index);
            PlaceGroup("ChildScale" + index, "SpriteTexture", bar);
        }
    }
    PlaceGroup("SpriteTexture", "Components", bar);
}
