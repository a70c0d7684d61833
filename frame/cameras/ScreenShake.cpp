/*
 * Shake stores the rest position and a time budget; each update then jumps to a random offset from
 * that position until the budget is spent, and the next update restores it.
 */
#include "frame/cameras/ScreenShake.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace game {

void ScreenShake::Shake() {
    // A shake during a shake only lasts longer: the rest position stays the true one.
    if (!isShaking)
        initialPosition = transform().localPosition();
    isShaking = true;
    shakeDurationLeftover = ShakeDuration;
}

void ScreenShake::OnUpdate() {
    if (!isShaking)
        return;
    if (shakeDurationLeftover > 0.0f) {
        engine::Random& random = engine::Random::Instance();
        engine::Vec3 r;
        // Draws again until the point falls inside the unit sphere, so the offset never exceeds
        // ShakeMagnitude. Its z is not applied.
        do {
            r = {random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)};
        } while (r.x * r.x + r.y * r.y + r.z * r.z > 1.0f);
        transform().SetLocalPosition({initialPosition.x + r.x * ShakeMagnitude,
                                      initialPosition.y + r.y * ShakeMagnitude, initialPosition.z});
        // DampingSpeed shortens the shake without weakening it: at 2, a duration of 0.25 lasts
        // about 0.125 seconds.
        shakeDurationLeftover -= engine::Time::deltaTime() * DampingSpeed;
    } else {
        isShaking = false;
        shakeDurationLeftover = 0.0f;
        transform().SetLocalPosition(initialPosition);
    }
}

} // namespace game
