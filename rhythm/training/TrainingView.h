#pragma once
// The count images and the caption of the metronome training, in the view the in-game canvas
// spawns: the count-in shows StartTrainingSprites, the count-out EndTrainingSprites, step c of a
// measure of n beats showing the image at index (array length - c), so the last image of each array
// comes on the last beat.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Tween;
} // namespace engine

namespace game {

class TrainingView : public engine::Component {
public:
    static constexpr const char* TAG = "TrainingView";
    static constexpr float CAPTION_SCALE_DURATION = 0.5f;

    // Set in the template: sprite paths of the count images, at least one per beat of a measure.
    std::vector<std::string> StartTrainingSprites;
    std::vector<std::string> EndTrainingSprites;
    /// The "training" caption.
    engine::Handle<engine::GameObject> TextGameObject;
    /// Holds the count image.
    engine::Handle<engine::GameObject> CountGameObject;

    /// The caption comes up; the count image shows the count-in image of the step.
    void DisplayIntroductionStep(int stepIndex);
    /// The caption goes away; the count image shows the count-out image of the step.
    void DisplayFinalCountdownStep(int stepIndex);
    void HideImage();

    engine::Image* GetCountImage() const;

    void OnCreate() override;

private:
    void ScaleCaption(float scale);
    void ShowCount(const std::vector<std::string>& sprites, int stepIndex, const char* arrayName);

    engine::Handle<engine::Image> countImage;
    std::shared_ptr<engine::Tween> captionTween;
};

} // namespace game
