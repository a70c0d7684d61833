#pragma once
// The splash's logo animation: the studio's logo swipes in and out, then the sponsors' line, the
// publisher's star and its name appear. Its events call the splash controller at fixed moments of
// the frame clock (seconds from the animation's first frame).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class SplashManager;

class SplashAnimation : public engine::Component {
public:
    // Moments of the events, seconds.
    static constexpr float START_SHOWING_LOGO = 0.2f;
    static constexpr float LOGO_HALF_SHOWN = 0.6f;
    static constexpr float LOGO_TOTALLY_SHOWN = 1.0f;
    static constexpr float LOGO_HIDDEN = 2.2f;
    static constexpr float STAR_SHOWN = 3.0f;
    static constexpr float NAME_SHOWN = 3.5f;
    static constexpr float ANIMATION_DONE = 4.6f;

    /// Set in the scene.
    engine::Handle<SplashManager> Controller;
    engine::Handle<engine::Image> LogoImage;
    engine::Handle<engine::Image> SponsorsImage;
    engine::Handle<engine::Image> StarImage;
    engine::Handle<engine::Image> NameImage;
    /// The studio's and the publisher's names, drawn over their pictures and faded with them.
    engine::Handle<engine::Text> LogoText;
    engine::Handle<engine::Text> NameText;

    void OnStart() override;
    void OnUpdate() override;

    float elapsed() const { return elapsed_; }

private:
    void Draw() const;
    /// Runs each event whose moment lies in (before, after].
    void RaiseEvents(float before, float after) const;

    float elapsed_ = 0.0f;
};

} // namespace game
