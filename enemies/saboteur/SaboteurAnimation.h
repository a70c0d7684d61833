#pragma once
// The saboteur's skeletal animation: it builds the version's armature (per extension, for the Mk4's
// armour and the Mk5's last stand), plays the named animations the saboteur asks for, and tells it
// when the hit and the escape animations have played. At most one completion and one loop-end
// callback wait at a time, besides the hit's own.
//
// Expects: on the saboteur's object; the skeleton data "Saboteur/Mk<v>/<e>/saboteur_MK<v>-0<e>_ske"
// and its atlas.

#include "engine/anim/Armature.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <functional>
#include <memory>
#include <string>

namespace game {

class ISaboteurAnimationListener;
class SoundFxRandomData;

class SaboteurAnimation : public engine::Component {
public:
    /// Seconds over which one animation blends into the next.
    static constexpr float FADE_DURATION = 0.15f;
    static constexpr const char* ANIM_IDLE = "idle";
    static constexpr const char* ANIM_MOVE_TO_RIGHT = "move_R";
    static constexpr const char* ANIM_MOVE_TO_LEFT = "move_L";
    static constexpr const char* ANIM_HIT = "hit";
    static constexpr const char* ANIM_INVOKE_AT_RIGHT = "invoke_R";
    static constexpr const char* ANIM_INVOKE_AT_LEFT = "invoke_L";
    static constexpr const char* ANIM_LAUGH = "laugh";
    static constexpr const char* ANIM_ELECTROCUTED = "hit_end_00";
    static constexpr const char* ANIM_HIT_NAKED = "hit_end_01";
    static constexpr const char* ANIM_CRY = "escape_defeat";
    static constexpr const char* ANIM_ESCAPE_DEFEAT_WIN = "escape_defeat_win";
    static constexpr const char* ANIM_ESCAPE_DEFEAT_WIN_TO_RIGHT = "escape_defeat_win_R";
    static constexpr const char* ANIM_ESCAPE_DEFEAT_WIN_TO_LEFT = "escape_defeat_win_L";
    static constexpr const char* ANIM_ESCAPE_DEFEAT_TO_RIGHT = "escape_defeat_R";
    static constexpr const char* ANIM_ESCAPE_DEFEAT_TO_LEFT = "escape_defeat_L";
    static constexpr const char* ANIM_ESCAPE_VICTORY_TO_RIGHT = "escape_victory_R";
    static constexpr const char* ANIM_ESCAPE_VICTORY_TO_LEFT = "escape_victory_L";
    static constexpr const char* ANIM_MUSIC = "music";
    static constexpr const char* ANIM_WIN = "win_01";
    static constexpr const char* INVOKE_SOUND = "FX/Scripted/SaboteurInvoke";

    float Version = 1.0f;
    int Extension = 1;
    float Scale = 1.0f;
    int SortingOrder = 8060;
    ISaboteurAnimationListener* Listener = nullptr;

    void OnCreate() override;
    void OnEnable() override;
    /// Drops the pending callbacks: a pooled saboteur's next life must not hear its last one's.
    void OnDisable() override;

    /// Builds the armature of Version and Extension (again), resuming the last animation.
    void Init();
    /// playTimes -1 plays for ever.
    void PlayAnimation(const std::string& name, int playTimes, bool memorizeAsLastPlayed);
    void PlayMoveAnimation(bool toRight);
    void PlayMoveAnimation();
    void PlayIdleAnimation();
    void PlayHitAnimation();
    void PlayElectrocutedAnimation();
    void PlayHitNakedAnimation();
    virtual void OnHitNakedAnimationDone();
    void PlayLastInfiniteAnimation();
    void PlayCallEnemyAnimation(bool toRight);
    void PlayMusicChangeAnimation();
    void PlayLaughAnimation();
    void PlayEscapeWithLevelWon(bool toRight);
    void PlayEscapeVictoryAnimation(bool toRight);
    void PlayEscapeDefeatAnimation(bool toRight);

    engine::Armature* GetArmature() const { return armature.Get(); }
    const std::string& LastPlayedAnimation() const { return lastPlayedAnimation; }
    const std::string& CurrentInfiniteAnimation() const { return currentInfiniteAnimation; }
    /// The name the armature plays now.
    std::string Playing() const;
    /// The resource stem of Version and Extension ("Saboteur/Mk1/1/saboteur_MK1-01_").
    std::string Stem() const;
    std::string ArmatureName() const;

protected:
    /// Replaces the pending completion callback.
    void OnCompletion(std::function<void()> callback);
    void RemoveCompletion();
    void RemoveLoopCompletion();
    /// The end-of-level dance or laugh, then the escape's walk toward its side.
    void PlayEndOfLevelEscape(const char* first, int playTimes, const char* toTheRight, const char* toTheLeft,
                              bool toRight);

private:
    engine::Handle<engine::Armature> armature;
    std::string currentInfiniteAnimation;
    std::string lastPlayedAnimation;
    bool movingRight = true;
    engine::Armature::ListenerId onCompletionCallback = 0;
    engine::Armature::ListenerId onHitCompletionCallback = 0;
    engine::Armature::ListenerId onLoopCompletionDelegate = 0;
    std::shared_ptr<SoundFxRandomData> invokeSoundFx;
};

} // namespace game
