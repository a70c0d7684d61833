#pragma once
// The thief: it flies from its spawn point to a corner of a rectangle around the scaffolding and
// circles it, stealing construction points (and, through the level, score) on every beat; its
// belly swells and it slows down with its loot, and at a fifth of a floor it flies off with it.
// Tapped to death at any moment before it has left, it gives its loot back.
//
// Expects: the version template's component (ThiefMk1 to ThiefMk3), with its belly, debris,
// mouths and flash objects set; a circle collider on its object.

#include "enemies/base/AbstractEnemy.h"
#include "enemies/records/spawns/EnemySpawnSettings.h"
#include "enemies/records/thief/ThiefConfiguration.h"
#include "enemies/targets/IHorlobombTarget.h"

#include <memory>
#include <optional>

namespace engine {
class CircleCollider2D;
class Tweener;
} // namespace engine

namespace game {

class FlashFx;
class IThiefListener;
class ThiefDeathFx;
class ThiefDebrisFx;

class AbstractThief : public AbstractEnemy, public IHorlobombTarget {
public:
    static constexpr float DEFAULT_TIME_SCALE = 1.0f;
    static constexpr float BELLY_INITIAL_SCALE = 0.6f;
    static constexpr float BELLY_MAX_X_SCALE = 1.6f;
    static constexpr float BELLY_MAX_Y_SCALE = 1.4f;
    static constexpr float BELLY_GROWTH_DURATION = 0.1f;
    static constexpr float MOUTH_FADE_DURATION = 0.5f;
    static constexpr const char* STEAL1_SOUND = "FX/Scripted/ThiefSteal1";
    static constexpr const char* STEAL2_SOUND = "FX/Scripted/ThiefSteal2";
    static constexpr const char* STEAL3_SOUND = "FX/Scripted/ThiefSteal3";
    static constexpr const char* FLY_OFF_SOUND = "FX/Scripted/ThiefFlyingOff";

    enum class Direction { CLOCKWISE = 0, ANTICLOCKWISE = 1 };
    enum class State {
        NONE = 0,
        ARRIVING = 1,
        ATTACKING_TOP_SIDE = 2,
        ATTACKING_LEFT_SIDE = 3,
        ATTACKING_BOTTOM_SIDE = 4,
        ATTACKING_RIGHT_SIDE = 5,
        ESCAPING_FIRST_STEP = 6,
        ESCAPING_FINAL_STEP = 7,
        KILLED = 8,
    };

    engine::Handle<engine::GameObject> BellyGameObject;
    engine::Handle<engine::GameObject> DebrisFxGameObject;
    engine::Handle<engine::GameObject> MouthTopGameObject;
    engine::Handle<engine::GameObject> MouthBottomGameObject;
    engine::Handle<engine::GameObject> FlashFxGameObject;

    int StolenConstructionPoints() const { return stolenConstructionPoints; }
    int StolenScorePoints() const { return stolenScorePoints; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string TAG() const override { return "Thief"; }

    void Init(Position enemyOrigin, const EnemySpawnSettings& spawnSettings, engine::GameObject* target,
              IThiefListener* thiefListener, std::shared_ptr<const ThiefConfiguration> thiefConfiguration,
              std::shared_ptr<const ThiefMkConfiguration> mkConfiguration, int requiredPointsToBuildAFloor);
    /// The scaffolding starts moving up to (x, y).
    void UpdateMoving(engine::Vec2 position);
    void AddStolenConstructionPoints(int points);
    void AddStolenScorePoints(int points) { stolenScorePoints += points; }

    void OnFingerTap() override;
    bool IsDamagedByTap() override { return IsAlive(); }
    void ShowDeath(EnemyDeathFx* deathFx) override;
    void OnBeat() override;
    void OnWillBeDestroyed() override;
    void OnEmpStarted() override;
    void OnEmpFinished() override;
    engine::Collider2D* GetCollider() override;
    engine::Vec2 GetSize() override;
    bool IsAlive() override { return state != State::KILLED; }
    void OnHorlobombExploded() override;

    State GetState() const { return state; }
    Direction GetDirection() const { return direction; }
    float CurrentTimeScale() const { return currentTimeScale; }
    int CurrentLifePoints() const { return currentLifePoints; }
    engine::Vec2 TargetPosition() const { return targetPosition; }
    int LoadedThreshold() const { return stolenConstructionPointsLoadedThreshold; }
    int HeavyThreshold() const { return stolenConstructionPointsHeavyThreshold; }
    int EscapeThreshold() const { return stolenConstructionPointsEscapeThreshold; }
    int LastStealSoundFxIndex() const { return lastStealSoundFxIndex; }

protected:
    std::shared_ptr<SoundFxData> steal1SoundFx;
    std::shared_ptr<SoundFxData> steal2SoundFx;
    std::shared_ptr<SoundFxData> steal3SoundFx;
    std::shared_ptr<SoundFxData> flyOffSoundFx;

private:
    void Arriving();
    void OnArrived(engine::Vec2 corner);
    void StartSide(State side);
    void OnSideCompleted();
    void StartEscapingFirstStep();
    void StartEscapingFinalStep();
    void OnEscapingComplete();
    void ShowSteal();
    void SetMovementTimeScale(float scale);
    void StartLeg(engine::Vec2 to, float speed, std::function<void()> onArrival);
    bool IsOnASide() const;
    const ThiefMkConfiguration& Mk() const { return *thiefMk; }

    engine::Handle<engine::GameObject> targetGameObject;
    std::shared_ptr<engine::Tweener> currentTweener;
    std::shared_ptr<const ThiefMkConfiguration> thiefMk;
    std::optional<EnemySpawnSettings> enemySpawnSettings;
    IThiefListener* thiefListener = nullptr;
    int stolenConstructionPoints = 0;
    int stolenScorePoints = 0;
    int stolenConstructionPointsLoadedThreshold = 0;
    int stolenConstructionPointsHeavyThreshold = 0;
    int stolenConstructionPointsEscapeThreshold = 0;
    float loadedTimeScale = 1.0f;
    float heavyTimeScale = 1.0f;
    float currentTimeScale = DEFAULT_TIME_SCALE;
    int currentLifePoints = 0;
    Direction direction = Direction::CLOCKWISE;
    State state = State::NONE;
    engine::Handle<ThiefDebrisFx> debrisFx;
    engine::Handle<FlashFx> flashFx;
    engine::Handle<ThiefDeathFx> deathFx;
    int lastStealSoundFxIndex = 0;
};

} // namespace game
