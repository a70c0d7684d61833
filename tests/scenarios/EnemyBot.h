#pragma once
// A scenario player that keeps the beat and deals with the enemies the running scene shows, as a
// person would: each beat's tap goes onto a thief, a sniffer gets a quick swipe along its arrow
// through where it will be, a horlobomb near the site and a zapper a swipe, and so on for the kinds
// it is told to fight. What it does and sees is
// kept in a log; the session's enemy reports go to a recording session.

#include "LevelScenarioSupport.h"
#include "enemies/desolderer/AbstractDesolderer.h"
#include "enemies/desolderer/DesoldererBody.h"
#include "enemies/desolderer/DesoldererManager.h"
#include "enemies/dummy/AbstractDummy.h"
#include "enemies/dummy/DummyManager.h"
#include "enemies/horlobomb/Horlobomb.h"
#include "enemies/horlobomb/HorlobombManager.h"
#include "enemies/hub/EnemiesAttacksManager.h"
#include "enemies/sniffer/AbstractSniffer.h"
#include "enemies/sniffer/SnifferBody.h"
#include "enemies/sniffer/SnifferManager.h"
#include "enemies/sniffer/SnifferMk2.h"
#include "enemies/sniffer/SnifferSwipeArrow.h"
#include "enemies/thief/AbstractThief.h"
#include "enemies/thief/ThiefManager.h"
#include "enemies/zapper/Zapper.h"
#include "enemies/zapper/ZapperManager.h"
#include "frame/saves/GamePlayProgress.h"
#include "frame/services/SessionManagerProvider.h"
#include "tests/support/game/EnemyReportsSession.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace game::scenarios::bots {

/// Seconds before a beat at which the bot looks at the scene and aims the beat's tap or swipe.
constexpr double AIM_AHEAD = 0.03;
/// A swipe's length on screen (pixels, each way from its aim) and duration (seconds of music).
constexpr float SWIPE_HALF_LENGTH = 140.0f;
constexpr double SWIPE_DURATION = 0.1;

using RecordingSession = testing::EnemyReportsSession;

/// The kinds the bot fights.
struct Tactics {
    bool tapThieves = false;
    bool swipeSniffers = false;
    /// Fires the worker's EMP, with an off-beat tap on it, at dummies beside it.
    bool empDummies = false;
    /// Breaks a desolderer's shield with the EMP of the worker it passes, then taps it.
    bool fightDesolderers = false;
    /// Swipes a horlobomb near the point it flies to away from the tower, before anything else.
    bool swipeHorlobombs = false;
    /// Swipes a zapper wherever it flies.
    bool swipeZappers = false;
};

/// A horlobomb this close to the point it flies to is swiped away.
constexpr float BOMB_DANGER = 3.5f;

/// How near a worker a shielded desolderer must pass for the bot to fire that worker's EMP.
constexpr float EMP_REACH = 2.5f;

/// Beats between two EMP tries on one worker (the pulse and its reload take that long).
constexpr int EMP_COOLDOWN_BEATS = 4;

/// What a run saw and did.
struct EnemyLog {
    int tapsOnThieves = 0;
    int swipesOnSniffers = 0;
    int sniffersSeen = 0;    // lives seen flying
    int sniffersFalling = 0; // lives seen falling
    bool snifferAlertSeen = false;
    int empTaps = 0;
    int dummiesSeen = 0;     // lives seen on their way
    int dummiesTickling = 0; // lives seen beside their worker
    bool attackLoopHeard = false;
    int desoldererEmps = 0;
    int tapsOnDesolderers = 0;
    int desolderersSeen = 0;
    int swipesOnHorlobombs = 0;
    int swipesOnZappers = 0;
};

inline EnemiesAttacksManager* HubOf(AbstractPlayableManager& manager) {
    engine::GameObject* siteObject = manager.ConstructionSiteGameObject.Get();
    return siteObject != nullptr ? siteObject->GetComponent<EnemiesAttacksManager>() : nullptr;
}

inline bool OnScreen(engine::Vec3 world) {
    return !ViewportUtils::IsWorldPointOutOfScreen(world);
}

/// Where the beat's tap goes when no enemy asks for it: the middle of the screen unless a thief
/// flies there (a bot that leaves the thieves alone must not kill one by chance), then a free spot.
inline engine::Vec2 SpotAwayFromThieves(EnemiesAttacksManager& hub) {
    static constexpr engine::Vec2 SPOTS[] = {{0.5f, 0.5f}, {0.2f, 0.35f}, {0.8f, 0.35f}};
    ThiefManager* thieves = hub.GetThiefManager();
    for (engine::Vec2 spot : SPOTS) {
        const engine::Vec2 world = ViewportUtils::GetViewportToWorldPoint(spot);
        bool free = true;
        if (thieves != nullptr)
            for (AbstractEnemy* enemy : thieves->Enemies()) {
                const engine::Vec3 at = enemy->transform().position();
                if (enemy->isActiveAndEnabled() && (engine::Vec2{at.x, at.y} - world).Magnitude() < 2.5f)
                    free = false;
            }
        if (free)
            return spot;
    }
    return SPOTS[0];
}

/// A thief the bot can reach: active, alive and on screen.
inline AbstractThief* TappableThief(EnemiesAttacksManager& hub) {
    ThiefManager* thieves = hub.GetThiefManager();
    if (thieves == nullptr)
        return nullptr;
    for (AbstractEnemy* enemy : thieves->Enemies())
        if (auto* thief = dynamic_cast<AbstractThief*>(enemy);
            thief != nullptr && thief->isActiveAndEnabled() && thief->IsAlive() &&
            thief->GetCollider() != nullptr && OnScreen(thief->transform().position()))
            return thief;
    return nullptr;
}

/// A living sniffer in view.
inline AbstractSniffer* SwipeableSniffer(EnemiesAttacksManager& hub) {
    SnifferManager* sniffers = hub.GetSnifferManager();
    if (sniffers == nullptr)
        return nullptr;
    for (AbstractEnemy* enemy : sniffers->Enemies())
        if (auto* sniffer = dynamic_cast<AbstractSniffer*>(enemy);
            sniffer != nullptr && sniffer->isActiveAndEnabled() && sniffer->IsAlive() &&
            OnScreen(sniffer->Body.Get()->transform().position()))
            return sniffer;
    return nullptr;
}

/// The worker beside which a dummy tickles, or null.
/// A live horlobomb on screen near the point it flies to, not stunned; or null.
inline Horlobomb* ThreateningHorlobomb(EnemiesAttacksManager& hub) {
    HorlobombManager* bombs = hub.GetHorlobombManager();
    if (bombs == nullptr)
        return nullptr;
    for (AbstractEnemy* enemy : bombs->Enemies())
        if (auto* bomb = dynamic_cast<Horlobomb*>(enemy);
            bomb != nullptr && bomb->isActiveAndEnabled() && bomb->IsAlive() && !bomb->IsStunned() &&
            OnScreen(bomb->transform().position()) &&
            engine::Vec2::Distance(bomb->transform().position().xy(), bomb->TargetPosition()) < BOMB_DANGER)
            return bomb;
    return nullptr;
}

/// A live zapper on screen, or null.
inline Zapper* SwipeableZapper(EnemiesAttacksManager& hub) {
    ZapperManager* zappers = hub.GetZapperManager();
    if (zappers == nullptr)
        return nullptr;
    for (AbstractEnemy* enemy : zappers->Enemies())
        if (auto* zapper = dynamic_cast<Zapper*>(enemy); zapper != nullptr && zapper->isActiveAndEnabled() &&
                                                         zapper->IsAlive() &&
                                                         OnScreen(zapper->transform().position()))
            return zapper;
    return nullptr;
}

inline AbstractDummyTarget* TickledWorker(EnemiesAttacksManager& hub) {
    DummyManager* dummies = hub.GetDummyManager();
    if (dummies == nullptr)
        return nullptr;
    for (AbstractEnemy* enemy : dummies->Enemies())
        if (auto* dummy = dynamic_cast<AbstractDummy*>(enemy);
            dummy != nullptr && dummy->isActiveAndEnabled() && dummy->HasReachedTarget())
            return dummy->Target.Get();
    return nullptr;
}

/// A desolderer whose shield is down, in view.
inline AbstractDesolderer* BareDesolderer(EnemiesAttacksManager& hub) {
    DesoldererManager* desolderers = hub.GetDesoldererManager();
    if (desolderers == nullptr)
        return nullptr;
    for (AbstractEnemy* enemy : desolderers->Enemies())
        if (auto* desolderer = dynamic_cast<AbstractDesolderer*>(enemy);
            desolderer != nullptr && desolderer->isActiveAndEnabled() && desolderer->IsDamagedByTap() &&
            OnScreen(desolderer->Body()->transform().position()))
            return desolderer;
    return nullptr;
}

/// The worker a shielded desolderer is passing close by, or null.
inline AbstractDummyTarget* WorkerBesideShieldedDesolderer(EnemiesAttacksManager& hub) {
    DesoldererManager* desolderers = hub.GetDesoldererManager();
    if (desolderers == nullptr)
        return nullptr;
    for (AbstractEnemy* enemy : desolderers->Enemies()) {
        auto* desolderer = dynamic_cast<AbstractDesolderer*>(enemy);
        if (desolderer == nullptr || !desolderer->isActiveAndEnabled() || !desolderer->IsAlive() ||
            desolderer->IsDamagedByTap())
            continue;
        const engine::Vec3 at = desolderer->Body()->transform().position();
        for (AbstractDummyTarget* worker : hub.GetDummyTargets()) {
            const engine::Vec3 w = worker->transform().position();
            if (std::hypot(at.x - w.x, at.y - w.y) < EMP_REACH)
                return worker;
        }
    }
    return nullptr;
}

/// What the bot remembers between frames.
struct BotMemory {
    int nextBeat = 1;
    bool installed = false;
    std::map<const SnifferBody*, engine::Vec3> lastPosition;
    std::map<const SnifferBody*, SnifferBody::State> lastState;
    double lastNow = -1.0;
    std::map<const AbstractDummyTarget*, int> lastEmpBeat;
    std::map<const AbstractDummy*, AbstractDummy::State> dummyStates;
    std::set<const AbstractDesolderer*> desolderersListed;
    /// The sniffers' velocities seen this frame, in world units per second of the bot's clock.
    std::map<const SnifferBody*, engine::Vec3> velocity;
};

/// Looks at the enemies the scene shows (logging new lives) at `now` on the bot's clock.
inline void ObserveEnemies(EnemiesAttacksManager* hub, EnemyLog& log, BotMemory& memory, double now) {
    memory.velocity.clear();
    std::map<const SnifferBody*, SnifferBody::State> listed;
    if (hub != nullptr)
        if (SnifferManager* sniffers = hub->GetSnifferManager()) {
            log.snifferAlertSeen = log.snifferAlertSeen || sniffers->AlertGameObject() != nullptr;
            for (AbstractEnemy* enemy : sniffers->Enemies()) {
                auto* sniffer = dynamic_cast<AbstractSniffer*>(enemy);
                if (sniffer == nullptr || !sniffer->isActiveAndEnabled())
                    continue;
                const SnifferBody* body = sniffer->Body.Get();
                const SnifferBody::State state = body->GetState();
                const auto last = memory.lastState.find(body);
                // One pooled object serves many sniffers: a life starts when it is listed again.
                if (last == memory.lastState.end())
                    ++log.sniffersSeen;
                if (state == SnifferBody::State::CRASHING &&
                    (last == memory.lastState.end() || last->second != SnifferBody::State::CRASHING))
                    ++log.sniffersFalling;
                listed[body] = state;
                const engine::Vec3 p = body->transform().position();
                const auto seen = memory.lastPosition.find(body);
                if (seen != memory.lastPosition.end() && now > memory.lastNow && memory.lastNow >= 0.0) {
                    const float dt = static_cast<float>(now - memory.lastNow);
                    memory.velocity[body] = {(p.x - seen->second.x) / dt, (p.y - seen->second.y) / dt, 0.0f};
                }
                memory.lastPosition[body] = p;
            }
        }
    memory.lastState = std::move(listed);
    if (DummyManager* dummies = hub != nullptr ? hub->GetDummyManager() : nullptr) {
        std::map<const AbstractDummy*, AbstractDummy::State> states;
        for (AbstractEnemy* enemy : dummies->Enemies()) {
            auto* dummy = dynamic_cast<AbstractDummy*>(enemy);
            if (dummy == nullptr || !dummy->isActiveAndEnabled())
                continue;
            const auto last = memory.dummyStates.find(dummy);
            // A pooled dummy's life starts when it is listed again.
            if (last == memory.dummyStates.end())
                ++log.dummiesSeen;
            if (dummy->HasReachedTarget() &&
                (last == memory.dummyStates.end() || last->second != AbstractDummy::State::TARGET_REACHED))
                ++log.dummiesTickling;
            states[dummy] = dummy->GetState();
        }
        memory.dummyStates = std::move(states);
        log.attackLoopHeard = log.attackLoopHeard || dummies->IsAttackSoundPlaying();
    }
    if (DesoldererManager* desolderers = hub != nullptr ? hub->GetDesoldererManager() : nullptr) {
        std::set<const AbstractDesolderer*> listed;
        for (AbstractEnemy* enemy : desolderers->Enemies())
            if (auto* desolderer = dynamic_cast<AbstractDesolderer*>(enemy);
                desolderer != nullptr && desolderer->isActiveAndEnabled()) {
                if (!memory.desolderersListed.contains(desolderer))
                    ++log.desolderersSeen;
                listed.insert(desolderer);
            }
        memory.desolderersListed = std::move(listed);
    }
    memory.lastNow = now;
}

/// The script's event time for an instant of the bot's clock.
using BotClock = std::function<engine::ScriptedInputSource::When(double)>;

/// Gives the gesture of beat number `beat`, due at `at` on the bot's clock (read `now`), to the enemy
/// that needs it most, or taps a free spot.
inline void GestureOnBeat(EnemiesAttacksManager& hub, Tactics tactics, EnemyLog& log, BotMemory& memory,
                          engine::ScriptedInputSource& script, const BotClock& when, int beat, double at,
                          double beatLength, double now) {
    using engine::ScriptedInputSource;
    auto swipeAcross = [&](engine::Vec3 world, float direction) {
        const engine::Vec3 p = ViewportUtils::GetWorldToScreenPoint(world);
        script.Swipe(when(at), ScriptedInputSource::Point::Pixels(p.x - direction * SWIPE_HALF_LENGTH, p.y),
                     ScriptedInputSource::Point::Pixels(p.x + direction * SWIPE_HALF_LENGTH, p.y),
                     ScriptedInputSource::Hold::Seconds(SWIPE_DURATION));
    };
    if (Horlobomb* bomb = tactics.swipeHorlobombs ? ThreateningHorlobomb(hub) : nullptr) {
        // Away from the tower, which stands in the middle.
        const engine::Vec3 p = bomb->transform().position();
        swipeAcross(p, p.x >= 0.0f ? 1.0f : -1.0f);
        ++log.swipesOnHorlobombs;
        return;
    }
    if (Zapper* zapper = tactics.swipeZappers ? SwipeableZapper(hub) : nullptr) {
        swipeAcross(zapper->transform().position(), 1.0f);
        ++log.swipesOnZappers;
        return;
    }
    AbstractDummyTarget* worker = tactics.empDummies ? TickledWorker(hub) : nullptr;
    const bool forDesolderer = worker == nullptr && tactics.fightDesolderers;
    if (forDesolderer)
        worker = WorkerBesideShieldedDesolderer(hub);
    if (worker != nullptr) {
        auto last = memory.lastEmpBeat.find(worker);
        engine::Collider2D* collider = worker->GetFingerTapTargetCollider();
        if (collider != nullptr &&
            (last == memory.lastEmpBeat.end() || beat - last->second >= EMP_COOLDOWN_BEATS)) {
            // A good off-beat tap on the worker fires its EMP instead of counting as a beat.
            const engine::Vec2 p = ScreenCentreOf(*collider);
            script.Tap(when(at + beatLength / 2.0), ScriptedInputSource::Point::Pixels(p.x, p.y));
            memory.lastEmpBeat[worker] = beat;
            ++log.empTaps;
            if (forDesolderer)
                ++log.desoldererEmps;
        }
    }
    if (AbstractSniffer* sniffer = tactics.swipeSniffers ? SwipeableSniffer(hub) : nullptr) {
        // Aim at where the body will be halfway through the swipe, along its arrow if any.
        const SnifferBody* body = sniffer->Body.Get();
        engine::Vec3 aim = body->transform().position();
        if (auto v = memory.velocity.find(body); v != memory.velocity.end()) {
            const float ahead = static_cast<float>(at + SWIPE_DURATION / 2.0 - now);
            aim = {aim.x + v->second.x * ahead, aim.y + v->second.y * ahead, 0.0f};
        }
        engine::Vec2 direction{1.0f, 0.0f};
        if (auto* arrowed = dynamic_cast<SnifferMk2*>(sniffer); arrowed != nullptr && arrowed->Arrow.Get())
            direction = arrowed->Arrow.Get()->Direction;
        const engine::Vec3 screen = ViewportUtils::GetWorldToScreenPoint(aim);
        script.Swipe(when(at),
                     ScriptedInputSource::Point::Pixels(screen.x - direction.x * SWIPE_HALF_LENGTH,
                                                        screen.y - direction.y * SWIPE_HALF_LENGTH),
                     ScriptedInputSource::Point::Pixels(screen.x + direction.x * SWIPE_HALF_LENGTH,
                                                        screen.y + direction.y * SWIPE_HALF_LENGTH),
                     ScriptedInputSource::Hold::Seconds(SWIPE_DURATION));
        ++log.swipesOnSniffers;
        return;
    }
    if (AbstractDesolderer* desolderer = tactics.fightDesolderers ? BareDesolderer(hub) : nullptr) {
        const engine::Vec2 p = ScreenCentreOf(*desolderer->GetCollider());
        script.Tap(when(at), ScriptedInputSource::Point::Pixels(p.x, p.y));
        ++log.tapsOnDesolderers;
        return;
    }
    if (AbstractThief* thief = tactics.tapThieves ? TappableThief(hub) : nullptr) {
        const engine::Vec2 p = ScreenCentreOf(*thief->GetCollider());
        script.Tap(when(at), ScriptedInputSource::Point::Pixels(p.x, p.y));
        ++log.tapsOnThieves;
        return;
    }
    const engine::Vec2 spot = SpotAwayFromThieves(hub);
    script.Tap(when(at), ScriptedInputSource::Point::Fraction(spot.x, spot.y));
}

inline Director EnemyBot(const LevelTiming& timing, Tactics tactics, EnemyLog& log,
                         RecordingSession& session) {
    auto memory = std::make_shared<BotMemory>();
    return [&timing, tactics, &log, &session, memory](LevelManager& manager) {
        if (!memory->installed) {
            // After the driver's start-up, which installs the edition's session.
            SessionManagerProvider::Instance().SetSessionManagerLookup(
                [&session]() -> ISessionManager& { return session; });
            memory->installed = true;
        }
        EnemiesAttacksManager* hub = HubOf(manager);
        const double music = manager.GetAudioElapsedTime();
        ObserveEnemies(hub, log, *memory, music);
        if (manager.GetCurrentState() != AbstractPlayableManager::State::PLAYING &&
            manager.GetCurrentState() != AbstractPlayableManager::State::WAITING_FOR_LAST_EVALUATION)
            return;
        engine::ScriptedInputSource* script = RunningInputScript();
        if (script == nullptr || music < 0.0 || hub == nullptr)
            return;
        const BotClock onMusic = [](double t) {
            return engine::ScriptedInputSource::When::AtClock("music", t);
        };
        while (memory->nextBeat < timing.beats && music >= memory->nextBeat * timing.beat - AIM_AHEAD) {
            const int beat = memory->nextBeat++;
            GestureOnBeat(*hub, tactics, log, *memory, *script, onMusic, beat, beat * timing.beat - EARLY,
                          timing.beat, music);
        }
    };
}

/// Warms up on the beat; the bot plays the music's beats.
inline Player WarmUpOnly(const LevelTiming& timing) {
    Player player = OnBeatPlayer(timing);
    player.musicTaps.clear();
    return player;
}

/// Plays `level` ("LOOP:LEVEL:DIFFICULTY") with the bot after a warm-up on the beat. With
/// `empOffered` the dummies' tutorial is saved as started first, which offers the workers' EMP;
/// `extra` runs after the bot on every frame; `args` go on the game's command line; `seed` draws the
/// game's random numbers.
inline LevelRun PlayWithBot(const std::string& level, const LevelTiming& timing, Tactics tactics,
                            const TempFolder& folder, EnemyLog& log, RecordingSession& session,
                            bool empOffered, const Director& extra = {},
                            const std::vector<std::string>& args = {}, uint64_t seed = 7) {
    if (empOffered)
        SaveTutorialProgress(folder.path / "data", GamePlayProgress::DUMMY_MK1, true);
    Director bot = EnemyBot(timing, tactics, log, session);
    return PlayLevel(
        level, WarmUpOnly(timing), folder.path, seed, {},
        [&](LevelManager& manager) {
            bot(manager);
            if (extra)
                extra(manager);
        },
        FPS, args);
}

} // namespace game::scenarios::bots
