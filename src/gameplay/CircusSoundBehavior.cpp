/*
 * Pauses the music when "Shoot" arrives; nothing here resumes it, and Destroy ends the
 * subscription that Initialize made.
 */
#include "gameplay/CircusSoundBehavior.h"

#include "gameplay/StoryParts.h"
#include "objects/IDeserializer.h"

void CircusSoundBehavior::Initialize() {
    shoot.Subscribe("Shoot", &CircusSoundBehavior::OnShoot, this);
}

void CircusSoundBehavior::Destroy() {
    shoot.Drop();
}

void CircusSoundBehavior::OnShoot(const std::string& name, EventArgs&) {
    if (name == "Shoot")
        StoryParts::PauseSound(*this, "Circus.mp3");
}
