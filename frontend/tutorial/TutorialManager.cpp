/*
 * Runs the paged tutorial shown before a level. The level's config gives the list of page names,
 * and each page is loaded by name when it is shown and written into the scene's widgets. The frame
 * slides in at the start, the page buttons move an index through the list, and quitting slides the
 * frame out before the level loads. One flag, set as soon as the scene is being left, makes later
 * clicks and back presses do nothing.
 */
#include "frontend/tutorial/TutorialManager.h"

#include "engine/assets/DataAssets.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/records/GamePlayConfig.h"
#include "frame/scenes/LevelData.h"
#include "frame/scenes/SceneLoader.h"
#include "frame/text/LocalizedTextMesh.h"
#include "frame/widgets/MenuButton.h"
#include "frontend/tutorial/TutorialData.h"

#include <exception>

namespace game {

namespace {

// An empty key is still handed over; skipping it would leave the previous page's text standing.
void SetKey(engine::GameObject* object, const std::string& key) {
    if (object == nullptr)
        return;
    if (auto* text = object->GetComponent<LocalizedTextMesh>())
        text->SetText(key);
}

void SetButton(engine::GameObject* button, engine::GameObject* halo, bool enabled) {
    if (button != nullptr) {
        if (auto* menuButton = button->GetComponent<MenuButton>())
            menuButton->SetInteractable(enabled);
        // A button that cannot be pressed shows it.
        if (auto* image = button->GetComponent<engine::Image>()) {
            // Works on a copy of the colour and changes alpha alone, so the image keeps its tint.
            engine::Color color = image->color();
            color.a = enabled ? 1.0f : TutorialManager::DISABLED_BUTTON_ALPHA;
            image->SetColor(color);
        }
    }
    if (halo != nullptr)
        halo->SetActive(enabled);
}

} // namespace

// Counts on LoadLevelData having filled the page list by the time the base start returns.
void TutorialManager::OnStart() {
    AbstractLevelScene::OnStart();
    // The base start may already have given this object up; nothing more is set up then.
    if (gameObject().IsDestroyPending())
        return;
    if (engine::GameObject* container = TutorialContainer.Get())
        containerRect = container->GetComponent<engine::RectTransform>();
    if (engine::GameObject* image = InstructionImageGameObject.Get())
        instructionImageRect = image->GetComponent<engine::RectTransform>();
    if (pages_.empty()) {
        // Both ways in open this scene only for a level with pages; without any, play the level.
        engine::Log::Warning(TAG, "Level " + (levelData != nullptr ? levelData->LevelName : std::string()) +
                                      " lists no tutorial page: starting the level");
        leaving = true;
        LoadLevel();
        return;
    }
    currentPage_ = 0;
    // The widgets are filled before the frame moves and the door opens, so the player doesn't see
    // an unfilled page.
    ShowCurrentPage();
    ShowFrame();
    OpenDoor();
}

// The base call comes first because the config is chosen by the level's name and difficulty.
void TutorialManager::LoadLevelData() {
    AbstractLevelScene::LoadLevelData();
    playableConfig_ = LoadPlayableConfig(levelData != nullptr ? &levelData->LevelName : nullptr,
                                         levelData != nullptr ? levelData->Difficulty : Difficulty::None);
    // Emptied even when no config is found, which sends OnStart down its no-page path.
    pages_.clear();
    if (playableConfig_.GamePlayConfig != nullptr)
        pages_ = playableConfig_.GamePlayConfig->TutorialPages;
}

// Returns null for an empty name, a missing asset or a failed load. The record belongs to the
// asset loader, so callers must not delete it.
const TutorialData* TutorialManager::LoadPage(const std::string& name) const {
    const std::string path = std::string(TUTORIAL_DATA_PATH) + name;
    // A missing asset would come back as an empty record; say which page is missing instead.
    if (name.empty() || !engine::Resources::Resolve("DataAssets/" + path, {".json"})) {
        engine::Log::Error(TAG, "Tutorial page \"" + name + "\" has no data asset " + path);
        return nullptr;
    }
    // A load that throws ends in the same null as a missing asset, so one broken page doesn't stop
    // the tutorial.
    try {
        return &engine::DataAssets::Load<TutorialData>(path);
    } catch (const std::exception& exception) {
        engine::Log::Error(TAG, "Tutorial page \"" + name + "\" couldn't be loaded: " + exception.what());
        return nullptr;
    }
}

void TutorialManager::ShowCurrentPage() {
    if (currentPage_ < 0 || currentPage_ >= static_cast<int>(pages_.size()))
        return;
    // A page that cannot be read shows empty, so that the player can still move on.
    static const TutorialData EMPTY_PAGE;
    const TutorialData* loaded = LoadPage(pages_[static_cast<size_t>(currentPage_)].Name);
    const TutorialData& page = loaded != nullptr ? *loaded : EMPTY_PAGE;

    SetKey(TitleGameObject.Get(), page.Title);
    SetKey(SubtitleGameObject.Get(), page.Subtitle);
    SetKey(ExplanationTypeGameObject.Get(), page.ExplanationType);
    SetKey(ExplanationMessageGameObject.Get(), page.ExplanationMessage);
    SetKey(InstructionTitleGameObject.Get(), page.InstructionTitle);
    SetKey(InstructionMessageGameObject.Get(), page.InstructionMessage);
    // The index counts from 0 but the player reads from 1: index 0 of three pages shows "1/3".
    if (engine::GameObject* counter = PageCounterGameObject.Get())
        if (auto* text = counter->GetComponentInChildren<engine::Text>())
            text->SetText(std::to_string(currentPage_ + 1) + "/" + std::to_string(pages_.size()));
    if (engine::GameObject* image = InstructionImageGameObject.Get()) {
        if (auto* sprite = image->GetComponent<engine::Image>())
            sprite->SetSprite(page.InstructionImage);
        image->SetActive(!page.InstructionImage.empty());
    }
    // Without a message under it, the picture takes the full-size layout.
    AdjustInstructionImageSize(page.InstructionMessage.empty());
    // Any type other than destruction gets the attack frame, including the empty type of a page
    // that failed to load.
    if (engine::GameObject* frame = ExplanationScreenFrameGameObject.Get())
        if (auto* sprite = frame->GetComponent<engine::Image>())
            sprite->SetSprite(page.ExplanationType == EXPLANATION_TYPE_DESTRUCTION ? DESTRUCTION_FRAME_SPRITE
                                                                                   : ATTACK_FRAME_SPRITE);
    SetNavigationButtons();
}

// Offsets and heights are fractions of the parent's height, read at this moment; a parent resized
// later is followed at the next page shown.
void TutorialManager::AdjustInstructionImageSize(bool fullSize) {
    engine::RectTransform* image = instructionImageRect.Get();
    if (image == nullptr)
        return;
    auto* parent = image->transform().parent() != nullptr
                       ? image->transform().parent()->gameObject().GetComponent<engine::RectTransform>()
                       : nullptr;
    if (parent == nullptr)
        return;
    const float h = parent->rect().height;
    // Anchored along the parent's bottom edge, as wide as the parent.
    image->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    // With the pivot on the bottom edge, the anchored y is the gap below the picture. The zero
    // width delta then means exactly the parent's width.
    image->SetPivot({0.5f, 0.0f});
    image->SetAnchoredPosition({0.0f, (fullSize ? FULL_SIZE_IMAGE_BOTTOM : IMAGE_BOTTOM) * h});
    image->SetSizeDelta({0.0f, (fullSize ? FULL_SIZE_IMAGE_HEIGHT : IMAGE_HEIGHT) * h});
}

// With three pages, the first enables next, the second previous and next, the third previous and
// quit. A single page enables quit alone.
void TutorialManager::SetNavigationButtons() {
    const int last = static_cast<int>(pages_.size()) - 1;
    SetButton(PreviousButtonGameObject.Get(), PreviousButtonHaloGameObject.Get(), currentPage_ > 0);
    SetButton(NextButtonGameObject.Get(), NextButtonHaloGameObject.Get(), currentPage_ < last);
    SetButton(QuitButtonGameObject.Get(), QuitButtonHaloGameObject.Get(), currentPage_ == last);
}

// Height in canvas units, or 0 without a container or canvas, in which case the slides have no
// distance to cover.
float TutorialManager::ScreenHeight() const {
    engine::RectTransform* container = containerRect.Get();
    engine::Canvas* canvas = container != nullptr ? container->canvas() : nullptr;
    return canvas != nullptr ? canvas->size().y : 0.0f;
}

void TutorialManager::ShowFrame() {
    engine::RectTransform* container = containerRect.Get();
    if (container == nullptr)
        return;
    const float height = ScreenHeight();
    // The tween may outlive the container, so its callbacks hold a handle and check it on each
    // step. On a canvas 1920 high, y runs from -1920 to 960.
    engine::Handle<engine::RectTransform> rect(container);
    // The container hangs from the screen's bottom edge; it comes up from below it.
    container->SetAnchoredPosition({container->anchoredPosition().x, -height});
    slide =
        engine::Tweens::To([rect] { return rect.Get() != nullptr ? rect.Get()->anchoredPosition().y : 0.0f; },
                           [rect](float y) {
                               if (engine::RectTransform* r = rect.Get())
                                   r->SetAnchoredPosition({r->anchoredPosition().x, y});
                           },
                           height / 2.0f, ANIM_DURATION);
    // Overshoots the resting place a little, then settles back.
    slide->SetEase(engine::Ease::OutBack);
    slide->SetTarget(container);
}

void TutorialManager::OnPreviousClicked() {
    if (leaving || currentPage_ <= 0)
        return;
    --currentPage_;
    ShowCurrentPage();
}

void TutorialManager::OnNextClicked() {
    // The size is cast to int to keep the comparison signed.
    if (leaving || currentPage_ + 1 >= static_cast<int>(pages_.size()))
        return;
    ++currentPage_;
    ShowCurrentPage();
}

void TutorialManager::OnQuitClicked() {
    if (leaving)
        return;
    // Set before the slide starts, so a second tap during the animation can't start another one or
    // load the level twice.
    leaving = true;
    engine::RectTransform* container = containerRect.Get();
    if (container == nullptr) {
        LoadLevel();
        return;
    }
    // The opening slide may still be running, and two tweens would fight over the same y.
    if (slide != nullptr)
        slide->Kill();
    engine::Handle<engine::RectTransform> rect(container);
    slide =
        engine::Tweens::To([rect] { return rect.Get() != nullptr ? rect.Get()->anchoredPosition().y : 0.0f; },
                           [rect](float y) {
                               if (engine::RectTransform* r = rect.Get())
                                   r->SetAnchoredPosition({r->anchoredPosition().x, y});
                           },
                           -ScreenHeight(), ANIM_DURATION);
    // Pulls up slightly before dropping below the screen.
    slide->SetEase(engine::Ease::InBack);
    slide->SetTarget(container);
    // The level loads when the slide ends, and the handle guards against this component being gone
    // by then.
    engine::Handle<TutorialManager> self(this);
    slide->OnComplete([self] {
        if (TutorialManager* manager = self.Get())
            manager->LoadLevel();
    });
}

void TutorialManager::OnBackPressed() {
    // Once the level is on its way, a second scene load would race it.
    if (leaving)
        return;
    // Also silences the page and quit buttons while the map loads.
    leaving = true;
    sceneLoader.LoadScene(SceneLoader::SCENE_MAP);
}

} // namespace game
