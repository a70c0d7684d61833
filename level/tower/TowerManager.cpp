/*
 * Stacks floor objects under this component's transform and runs the shield laid over them. Init
 * sets the floor count and resets the tower; BuildNewFloor then goes through the virtual
 * CreateAndAddFloor, CreateFloor and GetFloorToBuildDescription, where subclasses change what is
 * built. currentFloor, currentHeight and builtFloors describe the same stack, so a build or
 * removal has to update all three. Shield pieces are children of their floor and are also tracked
 * in shieldGameObjects, which the fever methods walk to raise, flash or hide them. Both lists hold
 * handles, which are checked for null before use.
 */
#include "level/tower/TowerManager.h"

#include "engine/anim/Animator.h"
#include "engine/assets/DataAssets.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "frame/core/LogManager.h"
#include "frame/records/PlayableConfig.h"
#include "level/TowerHelper.h"
#include "level/interfaces/ITowerManagerListener.h"
#include "level/tower/Floor.h"
#include "rhythm/sfx/SoundFxData.h"

#include <algorithm>

namespace game {

namespace {

// The run's earned-towers source, wired by whoever knows the player's progress.
struct EarnedTowersHolder {
    TowerManager::EarnedTowersSource source;
};

// A sound without a clip is still returned; the play methods test the clip again before playing.
std::shared_ptr<SoundFxData> LoadSound(const char* name) {
    auto sound = SoundFxData::LoadCopy(name);
    if (sound->Clip == nullptr)
        engine::Log::Warning("TowerManager",
                             std::string("sound \"") + name + "\" has no clip; it is not played");
    return sound;
}

// Raising, disabling and hitting the shield call this first, so that a fade still running does not
// overwrite the new colour in later frames.
void KillColorTweens(engine::SpriteRenderer& renderer) {
    engine::Tweens::Kill(&renderer);
}

} // namespace

void TowerManager::SetEarnedTowersSource(EarnedTowersSource source) {
    // Kept on the current engine rather than on a tower, so one call serves the towers that have
    // no source of their own.
    engine::Engine::Current().Local<EarnedTowersHolder>().source = std::move(source);
}

void TowerManager::OnCreate() {
    LoadAssets();
}

void TowerManager::OnDestroy() {
    listener = nullptr;
}

void TowerManager::LoadAssets() {
    // OnCreate, Init and InstantiateFloorObject all call this, and whichever comes first does the
    // work. The flag is set before loading, so a template missing now is not looked up again
    // later.
    if (assetsLoaded)
        return;
    assetsLoaded = true;
    towerHelper = &TowerHelper::Instance();
    floorObject = engine::Resources::LoadTemplate(FLOOR_TEMPLATE);
    towerShieldObject = engine::Resources::LoadTemplate(TOWER_SHIELD_TEMPLATE);
    if (floorObject == nullptr)
        engine::Log::Error(TAG(), std::string("template \"") + FLOOR_TEMPLATE +
                                      "\" is not registered: no floor can be built");
    if (towerShieldObject == nullptr)
        engine::Log::Error(TAG(), std::string("template \"") + TOWER_SHIELD_TEMPLATE +
                                      "\" is not registered: floors get no shield");
    newFloorSoundFx = LoadSound(NEW_FLOOR_SOUND_FX);
    feverStartedSoundFx = LoadSound(FEVER_STARTED_SOUND_FX);
    feverEndedSoundFx = LoadSound(FEVER_ENDED_SOUND_FX);
    shieldIsHit = LoadSound(SHIELD_IS_HIT_SOUND_FX);
}

void TowerManager::Init(const PlayableConfig& playableConfig, float groundPosition,
                        int /*shieldMaxProtectionPoints*/) {
    LoadAssets();
    if (playableConfig.PlayableDescription != nullptr) {
        levelTowerDescription = playableConfig.PlayableDescription->TowerDescription;
    } else {
        engine::Log::Error(TAG(), "the playable has no description: the tower has no floors");
        levelTowerDescription = {};
    }
    // The count comes from the level even when a plain tower draws its floors from earned towers.
    totalExpectedFloors = static_cast<int>(levelTowerDescription.Floors.size());
    builtFloors.clear();
    shieldGameObjects.clear();
    defaultShieldColor = DEFAULT_SHIELD_COLOR;
    InitTower(groundPosition);
}

void TowerManager::InitTower(float groundPosition) {
    engine::Transform& t = transform();
    engine::Vec3 position = t.position();
    t.SetPosition({position.x, groundPosition, 0.0f});
    for (engine::Transform* child : t.children())
        engine::Destroy(&child->gameObject());
    builtFloors.clear();
    shieldGameObjects.clear();
    // Zeroing both makes the next build ask for index 0 and place its bottom at height 0.
    currentFloor = 0;
    currentHeight = 0.0f;
}

void TowerManager::BuildNewFloor(bool prebuilt) {
    // A failed build ends here: no shield pieces, no call to the listener, and the count stays as
    // it was.
    Floor* floor = CreateAndAddFloor();
    if (floor == nullptr)
        return;
    // currentFloor already counts the new floor. In a tower of three, floors 1 and 2 get shield
    // pieces and the third, which completes the tower, gets none.
    if (currentFloor != totalExpectedFloors)
        AddShieldPieces(*floor);
    if (listener != nullptr)
        listener->OnNewFloorBuilt(currentFloor, GetTopPosition(), floor->Height(), false);
    if (!prebuilt) {
        floor->ShowConfettis();
        PlayNewFloorSound();
    }
    Log("Floor " + std::to_string(currentFloor) + " was built");
}

Floor* TowerManager::CreateAndAddFloor() {
    engine::GameObject* object = InstantiateFloorObject();
    if (object == nullptr)
        return nullptr;
    // currentFloor and currentHeight must still hold their old values here: the count before the
    // build is the new floor's index, and the height before it is the floor's bottom.
    Floor* floor = CreateFloor(*object, currentFloor);
    if (floor == nullptr) {
        // The object already hangs under the tower, so without this a failed build would leave an
        // uninitialised floor behind.
        engine::Destroy(object);
        return nullptr;
    }
    currentHeight += floor->Height();
    builtFloors.emplace_back(floor);
    ++currentFloor;
    return floor;
}

Floor* TowerManager::CreateFloor(engine::GameObject& floorObject, int index) {
    Floor* floor = floorObject.GetComponent<Floor>();
    if (floor == nullptr) {
        engine::Log::Error(TAG(), std::string("template \"") + FLOOR_TEMPLATE + "\" has no Floor component");
        return nullptr;
    }
    auto description = GetFloorToBuildDescription(index);
    if (!description) {
        engine::Log::Error(TAG(), "no floor to build at index " + std::to_string(index) + " (the tower has " +
                                      std::to_string(totalExpectedFloors) + ")");
        return nullptr;
    }
    floor->Init(*description, currentHeight, index);
    return floor;
}

std::optional<FloorDescription> TowerManager::GetFloorToBuildDescription(int index) {
    // This tower's own source wins over the run's. The source is called again for each floor, so
    // towers earned in the meantime count.
    const EarnedTowersSource& source = earnedTowersSource
                                           ? earnedTowersSource
                                           : engine::Engine::Current().Local<EarnedTowersHolder>().source;
    if (source && towerHelper != nullptr) {
        const std::vector<TowerDescription> earned = source();
        // Floors above index 0, the top one included, come from the middle floors. The pick is
        // random, so a floor rebuilt after the shield is lost can differ from the one removed.
        auto picked = index == 0 ? towerHelper->GetRandomFirstFloorDescription(earned)
                                 : towerHelper->GetRandomMiddleFloorDescription(earned);
        if (picked)
            return picked;
    }
    // Nothing earned to draw from: the level's own tower, floor by floor.
    if (index < 0 || index >= static_cast<int>(levelTowerDescription.Floors.size()))
        return std::nullopt;
    return levelTowerDescription.Floors[static_cast<size_t>(index)];
}

engine::GameObject* TowerManager::InstantiateFloorObject() {
    LoadAssets();
    if (floorObject == nullptr) {
        engine::Log::Error(TAG(),
                           std::string("template \"") + FLOOR_TEMPLATE + "\" is missing: no floor built");
        return nullptr;
    }
    return engine::Instantiate(*floorObject, &transform());
}

void TowerManager::AddShieldPieces(Floor& floor) {
    if (towerShieldObject == nullptr)
        return;
    // A floor of height 5 gives 5 / 2 = 2.5, truncated to 2 pieces; one lower than 2 gets none.
    const int n = static_cast<int>(floor.Height() / SHIELD_PIECE_HEIGHT);
    engine::SpriteRenderer* floorRenderer = floor.GetSpriteRenderer();
    const int floorOrder = floorRenderer != nullptr ? floorRenderer->sortingOrder() : 0;
    const float floorX = floor.transform().localPosition().x;
    for (int i = 0; i < n; ++i) {
        engine::GameObject* piece = engine::Instantiate(*towerShieldObject, &floor.transform());
        if (auto* renderer = piece->GetComponent<engine::SpriteRenderer>()) {
            renderer->SetColor(defaultShieldColor);
            renderer->SetSortingOrder(floorOrder + SHIELD_SORTING_OFFSET);
        }
        // The animator stays off until RaiseShield enables it; the default colour has alpha 0, so
        // the piece is invisible until then as well.
        if (auto* animator = piece->GetComponent<engine::Animator>())
            animator->SetEnabled(false);
        // A single piece sits at the floor's origin. Two or more start one unit below it and go up
        // in steps of 2: for n = 3, y is -1, 1, 3.
        const float y = n >= 2 ? static_cast<float>(2 * i - 1) : static_cast<float>(2 * i);
        // The negated x cancels the floor's own sideways offset, which keeps the shield in one
        // column: a floor at x 0.3 gets its pieces at local x -0.3.
        piece->transform().SetLocalPosition({-floorX, y, 0.0f});
        shieldGameObjects.emplace_back(piece);
    }
}

void TowerManager::EnableFeverMode() {
    // Ends an earlier raise or a pending hit reset, so that neither runs alongside the new raise.
    StopAllRoutines();
    StartRoutine(RaiseShield());
    PlaySound(feverStartedSoundFx);
}

// Walks a copy of the list because the waits span frames, during which removing a floor can erase
// entries and invalidate the iterators. Pieces destroyed meanwhile are skipped through their
// handles.
engine::Routine TowerManager::RaiseShield() {
    // Top first: the shield closes down over the tower.
    std::vector<engine::Handle<engine::GameObject>> pieces = shieldGameObjects;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
        if (engine::GameObject* piece = it->Get()) {
            if (auto* animator = piece->GetComponent<engine::Animator>())
                animator->SetEnabled(true);
            if (auto* renderer = piece->GetComponent<engine::SpriteRenderer>()) {
                KillColorTweens(*renderer);
                engine::Tweens::ColorTo(*renderer, defaultShieldColor.WithAlpha(1.0f), SHIELD_FADE_DURATION);
            }
        }
        // The wait is outside the null check, so a piece that is gone still takes its turn. With 4
        // pieces the lowest starts after about 0.3 s and is opaque at about 1.3 s.
        co_await engine::WaitForSeconds{SHIELD_RAISE_INTERVAL};
    }
}

void TowerManager::RemoveShieldAndLastBuiltFloor() {
    RemoveLastBuiltFloor();
    // Has to come before DisableShield: a raise or hit reset still waiting would turn the pieces
    // opaque again after the fade out began.
    StopAllRoutines();
    DisableShield();
    PlaySound(feverEndedSoundFx);
}

void TowerManager::RemoveLastBuiltFloor() {
    // The lowered count is also the index of the top standing floor: from 3 floors it becomes 2,
    // and builtFloors[2] goes. The last list entry would be wrong where ghosts follow the standing
    // floors.
    --currentFloor;
    if (currentFloor < 0) {
        currentFloor = 0;
        return;
    }
    if (currentFloor >= static_cast<int>(builtFloors.size()))
        return;
    // Copied out first, since the erase below removes the entry from the list.
    const engine::Handle<Floor> removed = builtFloors[static_cast<size_t>(currentFloor)];
    builtFloors.erase(builtFloors.begin() + currentFloor);
    Floor* floor = removed.Get();
    if (floor == nullptr)
        return;
    currentHeight -= floor->Height();
    // Its shield pieces go with it.
    std::erase_if(shieldGameObjects, [floor](const engine::Handle<engine::GameObject>& piece) {
        // The null test comes first because the parent is read through the piece; entries already
        // dead are dropped in the same pass.
        return piece.Get() == nullptr || piece->transform().parent() == &floor->transform();
    });
    // Comes last because the height and the parent comparison above still need the floor.
    engine::Destroy(&floor->gameObject());
}

// The pieces are hidden but stay in the list, so a later EnableFeverMode raises the same ones.
void TowerManager::DisableShield() {
    for (const auto& handle : shieldGameObjects) {
        engine::GameObject* piece = handle.Get();
        if (piece == nullptr)
            continue;
        if (auto* animator = piece->GetComponent<engine::Animator>())
            animator->SetEnabled(false);
        if (auto* renderer = piece->GetComponent<engine::SpriteRenderer>()) {
            KillColorTweens(*renderer);
            engine::Tweens::ColorTo(*renderer, defaultShieldColor, SHIELD_FADE_DURATION);
        }
    }
}

void TowerManager::ShowDamagesOnShield() {
    for (const auto& handle : shieldGameObjects) {
        engine::GameObject* piece = handle.Get();
        if (piece == nullptr)
            continue;
        if (auto* renderer = piece->GetComponent<engine::SpriteRenderer>()) {
            // A hit can land while the shield is still rising; the cut fade is not resumed, and
            // ResetShieldAfterHit sets full opacity directly.
            KillColorTweens(*renderer);
            renderer->SetColor(SHIELD_HIT_COLOR);
        }
    }
    PlaySound(shieldIsHit);
    StartRoutine(ResetShieldAfterHit());
}

// Needs no copy of the list, unlike RaiseShield: its one wait is over before the loop starts.
engine::Routine TowerManager::ResetShieldAfterHit() {
    co_await engine::WaitForSeconds{SHIELD_HIT_DURATION};
    for (const auto& handle : shieldGameObjects)
        if (engine::GameObject* piece = handle.Get())
            if (auto* renderer = piece->GetComponent<engine::SpriteRenderer>())
                renderer->SetColor(defaultShieldColor.WithAlpha(1.0f));
}

Floor* TowerManager::GetLastFloorBuilt() const {
    for (auto it = builtFloors.rbegin(); it != builtFloors.rend(); ++it)
        if (Floor* floor = it->Get())
            return floor;
    return nullptr;
}

// Dead handles are left out, so a position in the result need not equal the floor's index.
std::vector<Floor*> TowerManager::GetBuiltFloors() const {
    std::vector<Floor*> floors;
    for (const auto& handle : builtFloors)
        if (Floor* floor = handle.Get())
            floors.push_back(floor);
    return floors;
}

std::vector<engine::GameObject*> TowerManager::GetShieldGameObjects() const {
    std::vector<engine::GameObject*> pieces;
    for (const auto& handle : shieldGameObjects)
        if (engine::GameObject* piece = handle.Get())
            pieces.push_back(piece);
    return pieces;
}

// Adds the height straight to the world y, which assumes an upright, unscaled tower: a base at y
// -3 with height 8 has its top at 5.
engine::Vec3 TowerManager::GetTopPosition() const {
    return transform().position() + engine::Vec3{0.0f, currentHeight, 0.0f};
}

void TowerManager::PlayNewFloorSound() {
    if (newFloorSoundFx != nullptr && newFloorSoundFx->Clip != nullptr)
        newFloorSoundFx->Play();
}

void TowerManager::PlaySound(const std::shared_ptr<SoundFxData>& sound) {
    // A sound without its clip is reported once at load and otherwise skipped.
    if (sound != nullptr && sound->Clip != nullptr)
        sound->Play();
}

void TowerManager::Log(const std::string& message) const {
    LogManager::Instance().LogInfo(TAG(), message);
}

} // namespace game
