/*
 * Builds a per-frame Director callback that reads the level's enemies, updates a log, and queues
 * one scripted gesture for each beat that falls due. Bot makes the callback; the small helpers
 * above it find living enemies and turn world positions into pixels. RecordingSession is installed
 * as the session manager on the callback's first run. The timing, log and session are held by
 * reference, so they must outlive the run. BotLevelTest supplies the timing and a player without
 * music taps.
 */
#pragma once
// A player bot for levels with enemies: it keeps the beat and, when told to fight, gives each
// beat's gesture to the enemy that needs it most, as a person would: the saboteur's shown weak
// point (tapped, or swiped along its line), a horlobomb near the scaffolding (swiped away from
// it), a zapper (swiped across), a thief (tapped). It also records what it saw, and the session's
// enemy reports.

#include "LevelScenarioSupport.h"
#include "enemies/horlobomb/Horlobomb.h"
#include "enemies/horlobomb/HorlobombManager.h"
#include "enemies/hub/EnemiesAttacksManager.h"
#include "enemies/saboteur/AbstractSaboteur.h"
#include "enemies/saboteur/SaboteurManager.h"
#include "enemies/saboteur/SaboteurWeakness.h"
#include "enemies/thief/AbstractThief.h"
#include "enemies/thief/ThiefManager.h"
#include "enemies/zapper/Zapper.h"
#include "enemies/zapper/ZapperManager.h"
#include "frame/services/SessionManagerProvider.h"
#include "frame/services/SilentSessionManager.h"

#include <algorithm>
#include <set>

namespace game::scenarios {

// How long before a beat its target is chosen, on the music clock. With beats 0.5 apart, beat 4
// lies at 2.0 and is handled on the first frame at 1.97 or later; the gesture itself is stamped
// with EARLY instead.
inline constexpr double AIM_AHEAD = 0.03;
/// Half a swipe's length in pixels, and its duration.
inline constexpr float SWIPE_HALF = 160.0f;
inline constexpr double SWIPE_SECONDS = 0.08;

// Null when the construction site or its component is absent; Bot gives up the frame then.
inline EnemiesAttacksManager* HubOf(LevelManager& manager) {
    engine::GameObject* site = manager.ConstructionSiteGameObject.Get();
    return site != nullptr ? site->GetComponent<EnemiesAttacksManager>() : nullptr;
}

// Keeps the manager's order, so front() is its first match. A null manager gives an empty list,
// and a position outside the screen excludes an enemy, since no gesture could land on it.
template <class Kind, class Manager> std::vector<Kind*> Living(Manager* kindManager) {
    std::vector<Kind*> found;
    if (kindManager == nullptr)
        return found;
    for (AbstractEnemy* enemy : kindManager->Enemies())
        if (auto* kind = dynamic_cast<Kind*>(enemy);
            kind != nullptr && kind->isActiveAndEnabled() && kind->IsAlive() &&
            !ViewportUtils::IsWorldPointOutOfScreen(kind->transform().position()))
            found.push_back(kind);
    return found;
}

inline engine::Vec2 ScreenOf(engine::Vec3 world) {
    const engine::Vec3 screen = ViewportUtils::GetWorldToScreenPoint(world);
    return {screen.x, screen.y};
}

/// Taps the saboteur's shown weak point, or swipes along its line; false when none can be hit now.
inline bool GestureOnSaboteurWeakPoint(AbstractSaboteur* saboteur, engine::ScriptedInputSource& script,
                                       const engine::ScriptedInputSource::When& at) {
    // False here lets Bot offer the same beat to the other enemies.
    if (saboteur == nullptr || !saboteur->isActiveAndEnabled() || saboteur->Weakness() == nullptr ||
        !(saboteur->IsTappable() || saboteur->IsSwipable()))
        return false;
    SaboteurWeakness* weak = saboteur->Weakness();
    const engine::Vec2 p = ScreenOf(weak->transform().position());
    // A tap wins if both are possible.
    if (saboteur->IsTappable()) {
        script.Tap(at, engine::ScriptedInputSource::Point::Pixels(p.x, p.y));
    } else {
        // Normalizing makes the stroke's length independent of the stored direction. A direction
        // of (3, 4) gives d = (96, 128), so a point at (500, 900) is swiped from (404, 772) to
        // (596, 1028).
        const engine::Vec2 d = weak->Direction.Normalized() * SWIPE_HALF;
        script.Swipe(at, engine::ScriptedInputSource::Point::Pixels(p.x - d.x, p.y - d.y),
                     engine::ScriptedInputSource::Point::Pixels(p.x + d.x, p.y + d.y),
                     engine::ScriptedInputSource::Hold::Seconds(SWIPE_SECONDS));
    }
    return true;
}

// Keeps each report as one string, outcome first: name "X" with version "2" becomes "true X 2" or
// "false X 2". The float argument is dropped.
struct RecordingSession : SilentSessionManager {
    std::vector<std::string> controls;
    void OnEnemyControlledSuccessfully(const std::string& name, const std::string& version, float) override {
        controls.push_back("true " + name + " " + version);
    }
    void OnEnemyControlLost(const std::string& name, const std::string& version, float) override {
        controls.push_back("false " + name + " " + version);
    }
    // Matches the whole string, so the outcome, name and version must all be spelled as recorded.
    bool Has(const std::string& report) const {
        return std::find(controls.begin(), controls.end(), report) != controls.end();
    }
};

/// What a run saw.
struct Log {
    // Sets of addresses, so an enemy seen on many frames counts once. Use them as identities; the
    // enemies belong to the level.
    std::set<const Horlobomb*> bombs;
    std::set<const Zapper*> zappers;
    // The gesture counters go up when a gesture is queued, whether or not it hits.
    int swipesOnBombs = 0;
    int swipesOnZappers = 0;
    // The highest count reported by a single zapper, not a sum: two zappers at 3 and 5 give 5.
    int ballsFired = 0;
    bool bothOnScreen = false;
    bool saboteurSeen = false;
    bool saboteurBeaten = false;
    int gesturesOnSaboteur = 0;
};

/// Keeps the beat; with `fight`, a beat's gesture goes to the enemy that needs it most.
/// Calls `before` first on every frame (a test's own orders or measures).
inline Director Bot(const LevelTiming& timing, bool fight, Log& log, RecordingSession& session,
                    Director before = {}) {
    // Shared through a pointer because a lambda's captures are const when it is called, and so
    // that copies of the Director advance the same beat.
    struct Progress {
        int nextBeat = 1;
        bool installed = false;
    };
    auto progress = std::make_shared<Progress>();
    return [&timing, fight, &log, &session, progress, before](LevelManager& manager) {
        if (!progress->installed) {
            SessionManagerProvider::Instance().SetSessionManagerLookup(
                [&session]() -> ISessionManager& { return session; });
            progress->installed = true;
        }
        EnemiesAttacksManager* hub = HubOf(manager);
        const double music = manager.GetAudioElapsedTime();
        // Frames without a hub, or with a negative music time, end here, so neither `before` nor
        // the log sees them.
        if (hub == nullptr || music < 0.0)
            return;
        if (before)
            before(manager);
        AbstractSaboteur* saboteur = nullptr;
        if (SaboteurManager* saboteurs = hub->GetSaboteurManager())
            saboteur = saboteurs->Saboteur();
        if (saboteur != nullptr) {
            log.saboteurSeen = true;
            if (!saboteur->IsAlive())
                log.saboteurBeaten = true;
        }
        const std::vector<Horlobomb*> bombs = Living<Horlobomb>(hub->GetHorlobombManager());
        const std::vector<Zapper*> zappers = Living<Zapper>(hub->GetZapperManager());
        log.bombs.insert(bombs.begin(), bombs.end());
        log.zappers.insert(zappers.begin(), zappers.end());
        if (!bombs.empty() && !zappers.empty())
            log.bothOnScreen = true;
        for (Zapper* zapper : zappers)
            log.ballsFired = std::max(log.ballsFired, zapper->BallsFired());
        // The log above is updated in every state; gestures are queued in these two alone.
        if (manager.GetCurrentState() != AbstractPlayableManager::State::PLAYING &&
            manager.GetCurrentState() != AbstractPlayableManager::State::WAITING_FOR_LAST_EVALUATION)
            return;
        engine::ScriptedInputSource* script = RunningInputScript();
        if (script == nullptr)
            return;
        // A loop, so a long frame skips no beat: with beats 0.5 apart, a jump from 1.4 to 2.1
        // handles beats 3 and 4 together. The last beat handled is beats - 1.
        while (progress->nextBeat < timing.beats && music >= progress->nextBeat * timing.beat - AIM_AHEAD) {
            const auto at =
                engine::ScriptedInputSource::When::AtClock("music", progress->nextBeat * timing.beat - EARLY);
            // Advanced before the branches below, since each `continue` would otherwise repeat the
            // same beat forever.
            ++progress->nextBeat;
            if (fight && GestureOnSaboteurWeakPoint(saboteur, *script, at)) {
                ++log.gesturesOnSaboteur;
                continue;
            }
            if (fight) {
                // Stunned bombs are passed over. With several in range, the last in the list is
                // taken.
                Horlobomb* near = nullptr;
                for (Horlobomb* bomb : bombs)
                    if (!bomb->IsStunned() && engine::Vec2::Distance(bomb->transform().position().xy(),
                                                                     bomb->TargetPosition()) < 3.5f)
                        near = bomb;
                if (near != nullptr) {
                    // Away from the tower, which stands in the middle.
                    const engine::Vec2 p = ScreenOf(near->transform().position());
                    // A bomb at world x = -2 and pixel x = 300 gives -1, so the swipe runs left
                    // from 460 to 140.
                    const float away = near->transform().position().x >= 0.0f ? 1.0f : -1.0f;
                    script->Swipe(at,
                                  engine::ScriptedInputSource::Point::Pixels(p.x - away * SWIPE_HALF, p.y),
                                  engine::ScriptedInputSource::Point::Pixels(p.x + away * SWIPE_HALF, p.y),
                                  engine::ScriptedInputSource::Hold::Seconds(SWIPE_SECONDS));
                    ++log.swipesOnBombs;
                    continue;
                }
                if (!zappers.empty()) {
                    const engine::Vec2 p = ScreenOf(zappers.front()->transform().position());
                    script->Swipe(at, engine::ScriptedInputSource::Point::Pixels(p.x - SWIPE_HALF, p.y),
                                  engine::ScriptedInputSource::Point::Pixels(p.x + SWIPE_HALF, p.y),
                                  engine::ScriptedInputSource::Hold::Seconds(SWIPE_SECONDS));
                    ++log.swipesOnZappers;
                    continue;
                }
                // Looked up only when a beat reaches this point, so thieves leave no trace in the
                // log. Without a collider to aim at, the beat falls through to the plain tap.
                const std::vector<AbstractThief*> thieves = Living<AbstractThief>(hub->GetThiefManager());
                if (!thieves.empty() && thieves.front()->GetCollider() != nullptr) {
                    const engine::Vec2 p = ScreenCentreOf(*thieves.front()->GetCollider());
                    script->Tap(at, engine::ScriptedInputSource::Point::Pixels(p.x, p.y));
                    continue;
                }
            }
            // Keeps the beat when no enemy took the gesture; with `fight` off, every due beat ends
            // here.
            script->Tap(at, engine::ScriptedInputSource::Point::Fraction(0.5f, 0.5f));
        }
    };
}

/// A level played with the warm-up's taps scripted and the music's beats left to the bot.
class BotLevelTest : public ::testing::Test {
protected:
    // Stores the pointers, not copies, so pass string literals or other text that outlives the
    // fixture.
    BotLevelTest(const char* levelArgument, const char* levelName, Difficulty levelDifficulty)
        : level(levelArgument), name(levelName), difficulty(levelDifficulty) {}
    void SetUp() override { timing = TimingOf(name, difficulty); }

    // The music taps are cleared because they would otherwise double the director's gestures on
    // the same beats.
    LevelRun Play(const Director& director, const std::filesystem::path& folder) {
        Player player = OnBeatPlayer(timing);
        player.musicTaps.clear();
        return PlayLevel(level, player, folder, 7, {}, director);
    }

    const char* level;
    const char* name;
    Difficulty difficulty;
    LevelTiming timing;
};

} // namespace game::scenarios
