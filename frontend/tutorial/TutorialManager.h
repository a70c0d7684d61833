#pragma once
// Controller of the paged tutorial ("TutorialScene"): shows the chosen level's tutorial pages one
// at a time in a frame that slides in, with previous, next and quit buttons; quitting slides the
// frame out and starts the level, the back key returns to the map at once.

#include "engine/core/Handle.h"
#include "frame/records/LevelTutorialPage.h"
#include "frame/records/PlayableConfig.h"
#include "level/AbstractLevelScene.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class Tweener;
} // namespace engine

namespace game {

class TutorialData;

class TutorialManager : public AbstractLevelScene {
public:
    static constexpr const char* TAG = "TutorialManager";
    /// Seconds the frame takes to slide in or out.
    static constexpr float ANIM_DURATION = 1.0f;
    static constexpr const char* TUTORIAL_DATA_PATH = "TutorialData/";
    static constexpr const char* EXPLANATION_TYPE_DESTRUCTION = "TutorialTypeDestruction";
    static constexpr const char* DESTRUCTION_FRAME_SPRITE = "UI_tuto_destruction";
    static constexpr const char* ATTACK_FRAME_SPRITE = "UI_tuto_attack";
    /// The instruction image's bottom edge and height, in parts of its parent's height.
    static constexpr float FULL_SIZE_IMAGE_BOTTOM = 0.05f;
    static constexpr float FULL_SIZE_IMAGE_HEIGHT = 0.9f;
    static constexpr float IMAGE_BOTTOM = 0.2f;
    static constexpr float IMAGE_HEIGHT = 0.75f;
    /// Opacity of a button that cannot be pressed.
    static constexpr float DISABLED_BUTTON_ALPHA = 0.35f;

    /// Set in the scene.
    engine::Handle<engine::GameObject> TutorialContainer;
    engine::Handle<engine::GameObject> TitleGameObject;
    engine::Handle<engine::GameObject> SubtitleGameObject;
    engine::Handle<engine::GameObject> ExplanationTypeGameObject;
    engine::Handle<engine::GameObject> ExplanationMessageGameObject;
    engine::Handle<engine::GameObject> ExplanationScreenFrameGameObject;
    engine::Handle<engine::GameObject> InstructionTitleGameObject;
    engine::Handle<engine::GameObject> InstructionImageGameObject;
    engine::Handle<engine::GameObject> InstructionMessageGameObject;
    engine::Handle<engine::GameObject> PageCounterGameObject;
    engine::Handle<engine::GameObject> PreviousButtonGameObject;
    engine::Handle<engine::GameObject> NextButtonGameObject;
    engine::Handle<engine::GameObject> QuitButtonGameObject;
    engine::Handle<engine::GameObject> PreviousButtonHaloGameObject;
    engine::Handle<engine::GameObject> NextButtonHaloGameObject;
    engine::Handle<engine::GameObject> QuitButtonHaloGameObject;

    /// The base's start (the chosen level and its pages), then the first page and the frame's slide.
    void OnStart() override;
    /// The chosen level, then its configuration and its pages; a configuration that cannot be
    /// loaded raises LoadException, which the base's start logs before destroying the controller.
    void LoadLevelData() override;
    void OnBackPressed() override;

    void OnPreviousClicked();
    void OnNextClicked();
    void OnQuitClicked();

    int currentPage() const { return currentPage_; }
    const std::vector<LevelTutorialPage>& pages() const { return pages_; }
    const PlayableConfig& playableConfig() const { return playableConfig_; }
    bool IsLeaving() const { return leaving; }

private:
    void ShowCurrentPage();
    void ShowFrame();
    void AdjustInstructionImageSize(bool fullSize);
    void SetNavigationButtons();
    /// The page's data asset, or null (logged) when it is missing or unreadable.
    const TutorialData* LoadPage(const std::string& name) const;
    /// The canvas's height in canvas units.
    float ScreenHeight() const;

    PlayableConfig playableConfig_;
    std::vector<LevelTutorialPage> pages_;
    int currentPage_ = 0;
    engine::Handle<engine::RectTransform> containerRect;
    /// The instruction image's layout rectangle.
    engine::Handle<engine::RectTransform> instructionImageRect;
    std::shared_ptr<engine::Tweener> slide;
    bool leaving = false;
};

} // namespace game
