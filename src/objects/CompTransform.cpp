#include "objects/CompTransform.h"

#include "editor/TweakWrappers.h"
#include "objects/Angle.h"
#include "objects/IDeserializer.h"
#include "objects/ISerializer.h"
#include "objects/JsonWriter.h"

#include <cmath>

namespace {

void GetScaleX(void* value, void* client) {
    *static_cast<float*>(value) = static_cast<CompTransform*>(client)->scale.x;
}
void GetScaleY(void* value, void* client) {
    *static_cast<float*>(value) = static_cast<CompTransform*>(client)->scale.y;
}
// A negative scale from the editor is stored as 0.1.
float EditedScale(const void* value) {
    float v = *static_cast<const float*>(value);
    return v < 0 ? 0.1f : v;
}
void SetScaleX(const void* value, void* client) {
    static_cast<CompTransform*>(client)->scale.x = EditedScale(value);
}
void SetScaleY(const void* value, void* client) {
    static_cast<CompTransform*>(client)->scale.y = EditedScale(value);
}

} // namespace

void CompTransform::AddEditorUI(TweakBar* bar) {
    const std::string group = isLocal ? "LocalTransform" : "Transform";
    const std::string p = isLocal ? "L_" : "";
    AddFloat(bar, p + "PositionX", &position.x, p + "Position");
    AddFloat(bar, p + "PositionY", &position.y, p + "Position");
    AddFloatAccessor(GetScaleX, this, bar, p + "ScaleX", SetScaleX, p + "Scale");
    AddFloatAccessor(GetScaleY, this, bar, p + "ScaleY", SetScaleY, p + "Scale");
    AddFloat(bar, p + "AngleDeg", &rotation, p + "Angle");
    PlaceGroup(p + "Position", group, bar);
    PlaceGroup(p + "Scale", group, bar);
    PlaceGroup(p + "Angle", group, bar);
    PlaceGroup(group, "Components", bar);
}

void CompTransform::BuildMatrix() {
    float theta = Angle::Radians(rotation);
    float c = std::cos(theta), s = std::sin(theta);
    matrix[0][0] = scale.x * c;
    matrix[0][1] = -scale.y * s;
    matrix[0][2] = position.x;
    matrix[1][0] = scale.x * s;
    matrix[1][1] = scale.y * c;
    matrix[1][2] = position.y;
    matrix[2][0] = 0;
    matrix[2][1] = 0;
    matrix[2][2] = 1;
}

Matrix4 CompTransform::ToMatrix4x4() const {
    Matrix4 r;
    r.m[0][0] = matrix[0][0];
    r.m[0][1] = matrix[1][0];
    r.m[1][0] = matrix[0][1];
    r.m[1][1] = matrix[1][1];
    r.m[3][0] = matrix[0][2];
    r.m[3][1] = matrix[1][2];
    return r;
}

void CompTransform::Deserialize(ISerializer& reader) {
    reader.ReadVec2(position);
    reader.ReadVec2(scale);
    reader.ReadFloat(rotation);
    BuildMatrix();
}

void CompTransform::Serialize(IDeserializer& writer) {
    writer.WriteString(isLocal ? "LocalTransform" : "CompTransform");
    writer.WriteVec2(position);
    writer.WriteVec2(scale);
    writer.WriteFloat(rotation);
}

void CompTransform::DumpFields(JsonWriter& w) const {
    w.Key("position");
    w.Vec2(position.x, position.y);
    w.Key("scale");
    w.Vec2(scale.x, scale.y);
    w.Key("rotation");
    w.Number(rotation);
}
