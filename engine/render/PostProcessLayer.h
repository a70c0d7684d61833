#pragma once
// A pass of the renderer over its camera's picture, made once the camera has drawn everything it
// shows (its world and the canvases it draws): a colour grade, each channel multiplied and then
// lifted, and a vignette that darkens towards the corners. It sits on the camera's object and is
// switched by enabling or disabling the component; the settings are the look (a profile).

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class PostProcessLayer : public Component {
public:
    struct Settings {
        /// Each channel of the picture multiplied by this (alpha unused).
        Color gradeMultiply{1.0f, 1.0f, 1.0f, 1.0f};
        /// Then this added (alpha unused).
        Color gradeLift{0.0f, 0.0f, 0.0f, 1.0f};
        /// Laid over the picture at VignetteAlpha.
        Color vignetteColor{0.0f, 0.0f, 0.0f, 1.0f};
        /// Alpha of the vignette at the corners, 0 for none, to 1.
        float vignetteIntensity = 0.0f;
        /// Share of the way from the centre to a corner over which the vignette fades in, 0 to 1.
        float vignetteSmoothness = 0.5f;
        bool operator==(const Settings&) const = default;
    };

    const Settings& settings() const { return settings_; }
    void SetSettings(const Settings& settings) { settings_ = settings; }

    /// The vignette's alpha at (u, v) of the camera's area, both 0 to 1 from a corner: 0 in the
    /// middle, rising smoothly to the intensity at the corners (an ellipse over the area's shape).
    static float VignetteAlpha(const Settings& settings, float u, float v);

private:
    Settings settings_;
};

} // namespace engine
