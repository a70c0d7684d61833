#pragma once
// Base of the seven enemy learning scenarios: on a prebuilt site (two floors standing) the intern
// introduces the enemy, the player starts tapping the beat, and after the first scored period the
// enemy comes at spawn point 1; each later one comes 3 s after the previous one's end, at points 8,
// 1, 8, ... in turn, with the kill instruction. The intern comments on every success and failure;
// once enough enemies are controlled the farewell follows a second later. The thief and the
// saboteur open with an alarm instead (ShowAlarmOpening). Each kind hands its texts and enemy over
// in an EnemyLearningScript.
//
// Reports that arrive once the farewell is under way (or the skip button was used) are ignored and a
// pending enemy is not sent, so a wave's last dummy or a late blast cannot bring an enemy into the
// farewell.
//
// Sections: constants and state; the base's operations; what each kind supplies; the scenario.

#include "enemies/records/common/EnemyType.h"
#include "enemies/records/common/EnemyVersion.h"
#include "engine/core/Routine.h"
#include "frame/core/TimeHelper.h"
#include "frontend/tutorial/AbstractNarrativeTutorialManager.h"
#include "rhythm/intern/InternAssistantManager.h"
#include "rhythm/intern/InternAssistantMessageView.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class EnemySpawnBuilder;
class SoundFxLoopData;

/// What tells one kind's scenario from another's: language-file keys and the enemy.
struct EnemyLearningScript {
    using MessageAction = void (AbstractNarrativeTutorialManager::*)();

    EnemyType enemyType = EnemyType::None;
    GamePlayProgress progressToPass = GamePlayProgress::NONE;
    /// The intro sequence; one action per message but the last, the last action starting the scenario.
    std::vector<std::string> introMessages;
    std::vector<MessageAction> introActions;
    std::string killInstruction;
    std::string killedMessage;
    /// Shown when an enemy's attack succeeded; none for the kinds that have nothing to say.
    std::optional<std::string> failureMessage;
    /// The farewell; its actions are ShowNextMessage for all but the last, then WaitAndLeave.
    std::vector<std::string> finishSpeechMessages;
    int numberOfEnemiesToKill = 2;
    /// The alarm opening's message, for the kinds that open with an alarm.
    std::optional<std::string> alertMessage;
};

/// `prefix` + first ... `prefix` + last.
std::vector<std::string> NumberedKeys(const std::string& prefix, int first, int last);

class AbstractEnemyLearningManager : public AbstractNarrativeTutorialManager {
public:
    static constexpr std::string_view TAG = "AbstractEnemyLearningManager";
    static constexpr int NUMBER_OF_ENEMIES_TO_KILL = 2;
    static constexpr int FIRST_SPAWN_POINT_NUMBER = 1;
    static constexpr int SECOND_SPAWN_POINT_NUMBER = 8;
    /// Seconds between an enemy's end and the next one.
    static constexpr float DELAY_BEFORE_NEXT_ENEMY = 3.0f;
    /// Seconds between the last controlled enemy and the farewell.
    static constexpr float DELAY_BEFORE_FINISH_SPEECH = 1.0f;
    /// The looping alarm of the thief and saboteur openings.
    static constexpr const char* ALARM_SOUND = "FX/Scripted/Alarm";

    enum class State { ALERT = 0, INTRO_TALK = 1, FIRST_ENEMY = 2, SECOND_ENEMY = 3 };

    explicit AbstractEnemyLearningManager(EnemyLearningScript script);

    /// Set in the scene for the kinds that open with an alarm: the alert background, inactive.
    engine::Handle<engine::GameObject> AlertBackgroundViewGameObject;

    void OnCreate() override;
    void HandlePerformanceResult(int periodRhythmicPerformanceScore,
                                 const PerformanceThreshold& performanceThreshold) override;
    void OnDoorOpened() override;
    void OnEnemyTrainingSuccess() override;
    void OnEnemyTrainingFailure() override;
    LearningConstructionSiteManager::Type GetConstructionSiteManagerType() override {
        return LearningConstructionSiteManager::Type::PREBUILT;
    }
    std::vector<Action> GetFinishSpeechActions() override;
    /// Not during the alarm, nor while the player's taps are being scored.
    bool AllowMessageClick() override;
    /// Every enemy sent, the failed ones included.
    int GetEnemiesCount() override { return sentEnemies; }

    std::vector<std::string> GetFinishSpeechMessages() override { return script.finishSpeechMessages; }
    GamePlayProgress GetGamePlayProgressToPass() override { return script.progressToPass; }

    // What each kind supplies, read from its script.
    /// The message shown when an enemy's attack succeeded, if the kind has one.
    virtual std::optional<std::string> GetFailedToKillEnemyMessage() { return script.failureMessage; }
    virtual int GetNumberOfEnemiesToKill() { return script.numberOfEnemiesToKill; }
    /// Starts the kind's intro sequence, whose last action starts the scenario.
    virtual void ShowEnemyExplanationMessage();
    virtual EnemyType GetEnemyType() { return script.enemyType; }
    virtual std::string GetEnemyKillInstruction() { return script.killInstruction; }
    virtual std::string GetEnemyKilledMessage() { return script.killedMessage; }

    /// State FIRST_ENEMY and an enemy at spawn point 1.
    void ShowFirstEnemy();
    /// Mk0 for the saboteur, Mk1 for the others.
    static EnemyVersion GetEnemyVersion(EnemyType enemyType);

    // What tests look at.
    const EnemyLearningScript& GetScript() const { return script; }
    State GetState() const { return state; }
    int GetKilledEnemies() const { return killedEnemies; }
    int GetSentEnemies() const { return sentEnemies; }
    /// The spawn point numbers of the enemies sent, in order.
    const std::vector<int>& GetSpawnPointsSent() const { return spawnPointsSent; }
    /// Whether the alarm of the opening is sounding.
    bool IsAlarmPlaying() const;
    /// Whether the farewell is on its way (enough enemies controlled).
    bool IsFinishing() const { return isFinishing; }

protected:
    /// The kind's own opening: the intern comes in and the intro sequence runs.
    void ShowIntroduction();
    /// The alarm opening (for a script with an alert message): state ALERT, the alarm loop fades in, the
    /// alert background pulses, the alert message shows and the intern panics; when the panic ends the alarm
    /// fades out, the background stops, the state becomes INTRO_TALK and the intro sequence starts.
    void ShowAlarmOpening();
    /// Hands an order for the kind's enemy at "spawn" + number to the site.
    void ShowEnemy(int spawnPointNumber);
    /// The next spawn point in turn; the enemy and the kill instruction come 3 s later.
    void ShowNextEnemy();

    const EnemyLearningScript script;
    State state = State::INTRO_TALK;
    EnemySpawnBuilder& enemySpawnBuilder;
    int killedEnemies = 0;
    int sentEnemies = 0;
    /// The alarm of the openings that have one, a copy of ALARM_SOUND made when the controller is created.
    std::shared_ptr<SoundFxLoopData> alertSoundFX;

private:
    engine::Routine SendEnemyAfterDelay(int spawnPointNumber);
    engine::Routine FinishSpeechAfterDelay();

    std::vector<int> spawnPointsSent;
    bool isFinishing = false;
};

} // namespace game
