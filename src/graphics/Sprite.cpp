#include "graphics/Sprite.h"

Sprite::Sprite() {}

Sprite::~Sprite() {}

void Sprite::Initialize() {}

void Sprite::Destroy() {}

void Sprite::Deserialize(ISerializer&) {}

void Sprite::Serialize(IDeserializer&) {}

void Sprite::Draw(IRenderDevice*) {}
