#include "objects/CompTransform.h"

#include "objects/IDeserializer.h"
#include "objects/ISerializer.h"
#include "objects/JsonWriter.h"

#include <cmath>

void CompTransform::AddEditorUI(TweakBar*) {}

void CompTransform::BuildMatrix() {
    float theta = static_cast<float>(static_cast<double>(rotation) * 3.1415927 / 180.0);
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
