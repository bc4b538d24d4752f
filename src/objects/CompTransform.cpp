/*
 * Loads, saves, dumps and shows in the editor a position, scale and rotation through one field
 * list, made afresh for each use, and turns the three values into a matrix. The matrix is derived
 * and not in the list: Deserialize rebuilds it, but an edit made through the scale setters reaches
 * it only at the next BuildMatrix. ToMatrix4x4 rearranges the matrix as it stands.
 */
#include "objects/CompTransform.h"
#include "objects/FieldList.h"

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

// A local transform labels its rows "L_..." in its own groups.
FieldList CompTransform::Fields() const {
    auto* self = const_cast<CompTransform*>(this); // the list reads and writes through it
    const std::string p = isLocal ? "L_" : "";
    FieldList fields(isLocal ? "LocalTransform" : "Transform");
    // The order of these calls is the order of the values in the saved block; swapping two of them
    // changes the format.
    fields.Pair(self->position, p + "PositionX", p + "PositionY", p + "Position", "position");
    // Through acts on the field described last, so it has to follow the scale directly.
    fields.Pair(self->scale, p + "ScaleX", p + "ScaleY", p + "Scale", "scale")
        .Through(GetScaleX, SetScaleX, self, GetScaleY, SetScaleY);
    fields.Float(self->rotation, p + "AngleDeg", p + "Angle", "rotation");
    return fields;
}

void CompTransform::AddEditorUI(TweakBar* bar) {
    Fields().AddRows(bar);
}

// Rotation times scale, with the position in the last column. Scale (2, 3), rotation 90 and
// position (5, 7) give rows of about (0, -3, 5) and (2, 0, 7), so the point (1, 0) lands at (5,
// 9).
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

// Transposed on the way: the position goes from the last column to row 3, the layout for row
// vectors.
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
    Fields().Read(reader);
    BuildMatrix();
}

// The isLocal flag is not a field; the leading word is its only trace in the block.
void CompTransform::Serialize(IDeserializer& writer) {
    Fields().Write(writer, isLocal ? "LocalTransform" : TypeName);
}

void CompTransform::DumpFields(JsonWriter& w) const {
    Fields().Dump(w);
}
