/*
 * Ties a level's enemies together: orders go from the timeline to the manager of each kind, and
 * the managers' reports go on to one listener as overheat, damage, success or failure. AddTo puts
 * the parts on one object and OnCreate finds them; Init then configures them and checks the
 * level's orders, and InitiateAttacksWithDummiesTargets starts the timer and connects the
 * listeners. The kinds' managers start disabled and are enabled when an enemy of theirs is sent.
 * Parts are held by handles that may be empty, so most calls test for null first.
 */
#include "enemies/hub/EnemiesAttacksManager.h"

#include "enemies/base/AbstractEnemy.h"
#include "enemies/desolderer/DesoldererManager.h"
#include "enemies/dummy/DummyManager.h"
#include "enemies/horlobomb/HorlobombManager.h"
#include "enemies/hub/EnemiesTimelineManager.h"
#include "enemies/hub/IEnemiesAttacksManagerListener.h"
#include "enemies/records/common/EnemiesConfiguration.h"
#include "enemies/records/spawns/AbstractEnemySpawn.h"
#include "enemies/saboteur/SaboteurManager.h"
#include "enemies/sniffer/SnifferManager.h"
#include "enemies/thief/AbstractThief.h"
#include "enemies/thief/ThiefManager.h"
#include "enemies/zapper/Zapper.h"
#include "enemies/zapper/ZapperManager.h"
#include "frame/core/EnumNames.h"
#include "frame/core/LoadException.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>

namespace game {

namespace {

/// The managers in the order given, as their common base; a missing one is null.
template <class Base, class... Managers>
std::array<Base*, sizeof...(Managers)> Each(const engine::Handle<Managers>&... managers) {
    // The handles have different types, so each pointer is cast up to Base before they can share
    // one array. The cast also makes the compiler refuse a manager that does not derive from Base.
    return {static_cast<Base*>(managers.Get())...};
}

} // namespace

// The hub goes on last, because its OnCreate looks the other components up on the same object. The
// kinds' managers are switched off at once and wait for Enable; the timeline is left as it is.
EnemiesAttacksManager* EnemiesAttacksManager::AddTo(engine::GameObject& object) {
    object.AddComponent<EnemiesTimelineManager>();
    object.AddComponent<DummyManager>()->SetEnabled(false);
    object.AddComponent<SnifferManager>()->SetEnabled(false);
    object.AddComponent<SaboteurManager>()->SetEnabled(false);
    object.AddComponent<HorlobombManager>()->SetEnabled(false);
    object.AddComponent<DesoldererManager>()->SetEnabled(false);
    object.AddComponent<ThiefManager>()->SetEnabled(false);
    object.AddComponent<ZapperManager>()->SetEnabled(false);
    return object.AddComponent<EnemiesAttacksManager>();
}

// This getter and those below return a plain pointer that is null when the object lacks the
// component, so callers must test it.
EnemiesTimelineManager* EnemiesAttacksManager::GetTimeline() const {
    return enemiesTimelineManager.Get();
}

ThiefManager* EnemiesAttacksManager::GetThiefManager() const {
    return thiefManager.Get();
}

SnifferManager* EnemiesAttacksManager::GetSnifferManager() const {
    return snifferManager.Get();
}

DummyManager* EnemiesAttacksManager::GetDummyManager() const {
    return dummyManager.Get();
}

DesoldererManager* EnemiesAttacksManager::GetDesoldererManager() const {
    return desoldererManager.Get();
}

HorlobombManager* EnemiesAttacksManager::GetHorlobombManager() const {
    return horlobombManager.Get();
}

ZapperManager* EnemiesAttacksManager::GetZapperManager() const {
    return zapperManager.Get();
}

SaboteurManager* EnemiesAttacksManager::GetSaboteurManager() const {
    return saboteurManager.Get();
}

// The lookup happens once. A manager added to the object later stays unknown to the hub, and its
// kind is then passed over when enemies are sent.
void EnemiesAttacksManager::OnCreate() {
    enemiesTimelineManager = GetComponent<EnemiesTimelineManager>();
    dummyManager = GetComponent<DummyManager>();
    snifferManager = GetComponent<SnifferManager>();
    saboteurManager = GetComponent<SaboteurManager>();
    horlobombManager = GetComponent<HorlobombManager>();
    desoldererManager = GetComponent<DesoldererManager>();
    thiefManager = GetComponent<ThiefManager>();
    zapperManager = GetComponent<ZapperManager>();
}

// Wakes only the timeline. The kinds' managers that OnDisable switched off come back one by one,
// when OnEnemyShouldAppear next sends an enemy of theirs.
void EnemiesAttacksManager::OnEnable() {
    if (EnemiesTimelineManager* timeline = enemiesTimelineManager.Get())
        timeline->SetEnabled(true);
}

// Prepares the level but starts nothing yet. A level without an enemies block ends here early with
// hasEnemiesConfiguration false, which later keeps the timer from starting and makes SpawnEnemy
// ignore its orders. An order that fails the check leaves as a LoadException.
void EnemiesAttacksManager::Init(const PlayableConfig& playableConfig, Difficulty difficulty,
                                 IEnemiesAttacksManagerListener* hubListener) {
    listener = hubListener;
    hasEnemiesConfiguration =
        playableConfig.GamePlayConfig != nullptr && playableConfig.GamePlayConfig->EnemiesBlock != nullptr;
    if (!hasEnemiesConfiguration)
        return;
    const std::string resource = GamePlayResource(playableConfig, difficulty);
    const EnemiesConfiguration configuration =
        *EnemiesConfiguration::FromGamePlay(*playableConfig.GamePlayConfig, resource);
    // Must come before CheckTimeline, which asks the timeline for spawn points and the managers
    // for versions and paths.
    if (!SetUpKinds(playableConfig, configuration, difficulty)) {
        hasEnemiesConfiguration = false;
        logManager.LogError(TAG, "The hub's object has no enemy timeline: the level plays without enemies");
        return;
    }
    CheckTimeline(configuration, resource, difficulty);
}

// Checks a level's orders without playing it: a temporary hub is set up like the real one, runs
// the same CheckTimeline and is destroyed again. Throws the LoadException of the first order
// refused; a level without enemies passes at once.
void EnemiesAttacksManager::CheckOrdersOf(const PlayableConfig& playableConfig, Difficulty difficulty) {
    if (playableConfig.GamePlayConfig == nullptr || playableConfig.GamePlayConfig->EnemiesBlock == nullptr)
        return;
    const std::string resource = GamePlayResource(playableConfig, difficulty);
    const EnemiesConfiguration configuration =
        *EnemiesConfiguration::FromGamePlay(*playableConfig.GamePlayConfig, resource);
    engine::GameObject* object = engine::GameObject::Create("EnemyOrdersCheck");
    EnemiesAttacksManager* hub = AddTo(*object);
    std::exception_ptr refused;
    // Stays false when the set-up throws or finds no timeline, and the check below is then
    // skipped, since it needs both the timeline and the managers' configurations.
    bool kindsSetUp = false;
    try {
        kindsSetUp = hub->SetUpKinds(playableConfig, configuration, difficulty);
    } catch (const LoadException&) {
        // A kind's file or the spawn points that cannot be read are the level's start to report; only
        // the orders are judged here.
    }
    try {
        if (kindsSetUp)
            hub->CheckTimeline(configuration, resource, difficulty);
    } catch (const LoadException&) {
        // Held back rather than thrown on from here, so that the temporary object is destroyed
        // before the caller gets the refusal.
        refused = std::current_exception();
    }
    engine::Destroy(object);
    if (refused)
        std::rethrow_exception(refused);
}

// Gives the text that opens the error messages: the resource's own name if it has one, otherwise a
// description. For a code name \"abc\" that is \"the gameplay of abc at \" followed by the
// difficulty's name. GamePlayConfig must not be null; Init and CheckOrdersOf test that beforehand.
std::string EnemiesAttacksManager::GamePlayResource(const PlayableConfig& playableConfig,
                                                    Difficulty difficulty) {
    if (!playableConfig.GamePlayConfig->Resource.empty())
        return playableConfig.GamePlayConfig->Resource;
    const std::string codeName =
        playableConfig.PlayableDescription != nullptr ? playableConfig.PlayableDescription->CodeName : "";
    return "the gameplay of " + codeName + " at " + std::string(EnumName(difficulty));
}

// Initialises the timeline first, because each manager's Init takes its expected enemies from the
// timeline's inventory. Returns false only when there is no timeline; a missing manager is skipped
// and shows up later, when CheckOrder meets an order for its kind.
bool EnemiesAttacksManager::SetUpKinds(const PlayableConfig& playableConfig,
                                       const EnemiesConfiguration& configuration, Difficulty difficulty) {
    const GamePlayConfig& gamePlay = *playableConfig.GamePlayConfig;
    EnemiesTimelineManager* timeline = enemiesTimelineManager.Get();
    if (timeline == nullptr)
        return false;
    timeline->Init(configuration, this);

    // Only the dummies and the saboteur take the tempo. Without a playable description they get 0,
    // so their code must not count on a positive value.
    const float beatsPerMinute =
        playableConfig.PlayableDescription != nullptr
            ? static_cast<float>(playableConfig.PlayableDescription->RhythmConfig.BeatsPerMinute)
            : 0.0f;
    if (DummyManager* m = dummyManager.Get())
        m->Init(timeline->GetExpectedEnemiesInventory(EnemyType::Dummy), beatsPerMinute);
    if (SnifferManager* m = snifferManager.Get())
        m->Init(timeline->GetExpectedEnemiesInventory(EnemyType::Sniffer));
    if (SaboteurManager* m = saboteurManager.Get())
        m->Init(timeline->GetExpectedEnemiesInventory(EnemyType::Saboteur), beatsPerMinute, difficulty);
    if (HorlobombManager* m = horlobombManager.Get()) {
        m->ScaffoldingGameObject = ScaffoldingGameObject;
        m->Init(timeline->GetExpectedEnemiesInventory(EnemyType::Horlobomb));
    }
    if (DesoldererManager* m = desoldererManager.Get())
        m->Init(timeline->GetExpectedEnemiesInventory(EnemyType::Desolderer));
    if (ThiefManager* m = thiefManager.Get())
        m->Init(timeline->GetExpectedEnemiesInventory(EnemyType::Thief),
                gamePlay.ConstructionConfiguration.RequiredPointsToBuildAFloor, ScaffoldingGameObject.Get());
    if (ZapperManager* m = zapperManager.Get())
        m->Init(timeline->GetExpectedEnemiesInventory(EnemyType::Zapper));
    return true;
}

// The saboteur is not listed and gives null like an unknown kind, so it has to be dealt with
// before this is asked, as CheckOrder does. A new kind needs a case here, or each order for it is
// refused.
const AbstractEnemyManager* EnemiesAttacksManager::BuiltManagerOf(EnemyType type) const {
    switch (type) {
    case EnemyType::Thief:
        return thiefManager.Get();
    case EnemyType::Sniffer:
        return snifferManager.Get();
    case EnemyType::Dummy:
        return dummyManager.Get();
    case EnemyType::Desolderer:
        return desoldererManager.Get();
    case EnemyType::Horlobomb:
        return horlobombManager.Get();
    case EnemyType::Zapper:
        return zapperManager.Get();
    default:
        return nullptr;
    }
}

// Goes through the orders in sequence and stops at the first bad one, because CheckOrder throws.
// For a saboteur it also checks the enemies that its version calls. It goes one level deep: a
// saboteur among those is checked itself, but its own calls are not followed.
void EnemiesAttacksManager::CheckTimeline(const EnemiesConfiguration& configuration,
                                          const std::string& resource, Difficulty difficulty) const {
    for (size_t i = 0; i < configuration.TimelineItems.size(); ++i) {
        const EnemiesTimelineItem& item = configuration.TimelineItems[i];
        // The opening quote is left open on purpose; CheckOrder adds the field's name and closes
        // it. For the third item the message reads \"enemies.timeline[2].version\" is, and so on.
        const std::string order = "\"enemies.timeline[" + std::to_string(i) + "]";
        CheckOrder(item, resource + ": " + order + ".", difficulty);
        if (item.Type != EnemyType::Saboteur)
            continue;
        // The saboteur's calls go out through the timeline as well, while it walks.
        const auto mk = std::dynamic_pointer_cast<const SaboteurMkConfiguration>(
            saboteurManager.Get()->GetMkConfiguration(item.Version));
        // CheckOrder has already thrown if the saboteur's manager or the block for this version is
        // missing, so mk can be used without a test. A version without a list calls nobody.
        if (!mk->CalledEnemies)
            continue;
        // Names both places, the order in the level and the entry in the saboteur's file. For j =
        // 0 the text ends in calledEnemies[0]. with its quote open, and CheckOrder completes it as
        // above.
        const std::string calls = resource + ": " + order + "\" calls, in \"" +
                                  SaboteurManager::ConfigurationResource(difficulty) + "\", \"mk" +
                                  std::to_string(static_cast<int>(item.Version)) + ".calledEnemies[";
        for (size_t j = 0; j < mk->CalledEnemies->size(); ++j)
            CheckOrder((*mk->CalledEnemies)[j], calls + std::to_string(j) + "].", difficulty);
    }
}

// Throws on the first thing that does not fit, and returns quietly if the order can be sent. The
// key is the start of the message with an open quote, so each text here begins with a field name
// and closes that quote. The timeline must exist, which holds because the check runs only after
// SetUpKinds returned true.
void EnemiesAttacksManager::CheckOrder(const AbstractEnemySpawn& item, const std::string& key,
                                       Difficulty difficulty) const {
    const EnemiesTimelineManager* timeline = enemiesTimelineManager.Get();
    // An order of no kind needs no spawn point or version, as OnEnemyShouldAppear sends nothing
    // for it.
    if (item.Type == EnemyType::None)
        return;
    // The saboteur has its own branch, because BuiltManagerOf does not know it and its paths are
    // looked up in its own configuration.
    if (item.Type == EnemyType::Saboteur) {
        if (timeline->FindSpawnPoint(item.SpawnPointName) == nullptr)
            throw LoadException(key + "spawnPoint\" is \"" + item.SpawnPointName +
                                "\", which \"Common/Enemies\" does not have");
        const SaboteurManager* saboteurs = saboteurManager.Get();
        const auto mk = saboteurs != nullptr ? std::dynamic_pointer_cast<const SaboteurMkConfiguration>(
                                                   saboteurs->GetMkConfiguration(item.Version))
                                             : nullptr;
        if (!mk)
            throw LoadException(key + "version\" is " + std::string(EnumName(item.Version)) + ", which \"" +
                                SaboteurManager::ConfigurationResource(difficulty) + "\" has no block for");
        // Reaching this line means that a block was found, and that cannot happen without a
        // manager, so saboteurs is not null here.
        if (saboteurs->Configuration()->FindPath(item.SpawnPointName) == nullptr)
            throw LoadException(key + "spawnPoint\" is \"" + item.SpawnPointName + "\", which \"" +
                                SaboteurManager::ConfigurationResource(difficulty) +
                                "\" has no \"paths\" entry for");
        return;
    }
    const AbstractEnemyManager* manager = BuiltManagerOf(item.Type);
    // Covers both a kind without a case in BuiltManagerOf and a kind whose manager is not on the
    // object.
    if (manager == nullptr)
        throw LoadException(key + "type\" is " + std::string(EnumName(item.Type)) +
                            ", a kind this build cannot send yet");
    if (timeline->FindSpawnPoint(item.SpawnPointName) == nullptr)
        throw LoadException(key + "spawnPoint\" is \"" + item.SpawnPointName +
                            "\", which \"Common/Enemies\" does not have");
    const std::string file = "\"EnemiesConfig/" + manager->GetEnemyConfigurationFilename() + "\"";
    // The order of the tests matters: the block must be known to exist before it is dereferenced
    // to ask for its asset. Only Mk1 to Mk3 pass, so a block for Mk0 or for something above Mk3
    // does not help.
    if (!manager->GetMkConfiguration(item.Version) ||
        manager->GetAssetReference(*manager->GetMkConfiguration(item.Version)) == nullptr ||
        item.Version == EnemyVersion::Mk0 || item.Version > EnemyVersion::Mk3)
        throw LoadException(key + "version\" is " + std::string(EnumName(item.Version)) + ", which " + file +
                            " has no block for");
    if (!manager->HasPathFor(item.SpawnPointName))
        throw LoadException(key + "spawnPoint\" is \"" + item.SpawnPointName + "\", which " + file +
                            " has no \"paths\" entry for");
    // A zapper starts against the side its spawn point's name gives; elsewhere it never moves.
    if (item.Type == EnemyType::Zapper && Zapper::SideOfSpawnPoint(item.SpawnPointName) == Zapper::Side::NONE)
        throw LoadException(
            key + "spawnPoint\" is \"" + item.SpawnPointName +
            "\", from which a zapper has no side to start (it needs \"spawn1\" to \"spawn8\")");
}

// All seven kinds, the saboteur included, with null for a missing one. Pausing, resuming and the
// test for whether everything is off use this list; OnDisable uses a shorter one without the
// saboteur.
std::array<AbstractEnemyManager*, 7> EnemiesAttacksManager::AllManagers() const {
    return Each<AbstractEnemyManager>(horlobombManager, snifferManager, dummyManager, desoldererManager,
                                      thiefManager, zapperManager, saboteurManager);
}

// The caller names the listener interface, because the hub is passed to each manager as a
// different one of its bases. With listening false the manager gets null and so loses its way back
// to the hub.
template <class HubListener, class Manager>
void EnemiesAttacksManager::Listen(const engine::Handle<Manager>& manager, bool listening) {
    // Each kind's manager takes the hub as its own kind of listener.
    if (Manager* m = manager.Get())
        m->SetListener(listening ? static_cast<HubListener*>(this) : nullptr);
}

// The saboteur's manager is left out. It is connected separately in
// InitiateAttacksWithDummiesTargets, so the call from OnDisable does not cut it off.
void EnemiesAttacksManager::SetManagersListener(bool listening) {
    Listen<IDummyManagerListener>(dummyManager, listening);
    Listen<ISnifferManagerListener>(snifferManager, listening);
    Listen<IHorlobombManagerListener>(horlobombManager, listening);
    Listen<IDesoldererManagerListener>(desoldererManager, listening);
    Listen<IThiefManagerListener>(thiefManager, listening);
    Listen<IZapperManagerListener>(zapperManager, listening);
}

// Starts the attacks and must come after Init, which decides whether there is a timer to start.
// The targets are added to those the dummies' manager already holds, so passing one again lists it
// twice. The listeners are connected even in a level without enemies.
void EnemiesAttacksManager::InitiateAttacksWithDummiesTargets(
    const std::vector<AbstractDummyTarget*>& targets) {
    if (DummyManager* dummies = dummyManager.Get())
        for (AbstractDummyTarget* target : targets)
            dummies->Targets.emplace_back(target);
    // A level without enemies has no timeline to start: its timer was never initialised.
    if (hasEnemiesConfiguration)
        if (EnemiesTimelineManager* timeline = enemiesTimelineManager.Get())
            timeline->StartTimer();
    SetManagersListener(true);
    Listen<ISaboteurManagerListener>(saboteurManager, true);
    isListeningToEnemies = true;
}

// The targets are held by handles, and one that is gone gives null and is left out, so the result
// can be shorter than the list handed in.
std::vector<AbstractDummyTarget*> EnemiesAttacksManager::GetDummyTargets() const {
    std::vector<AbstractDummyTarget*> alive;
    if (DummyManager* dummies = dummyManager.Get())
        for (const auto& target : dummies->Targets)
            if (AbstractDummyTarget* t = target.Get())
                alive.push_back(t);
    return alive;
}

// Switches a manager on and clears the flag for all being off. The flag is set again only by
// ComputeAreAllEnemiesDisabled, from the managers' real state.
template <class Manager> void EnemiesAttacksManager::Enable(engine::Handle<Manager>& manager) {
    if (Manager* m = manager.Get())
        m->SetEnabled(true);
    areAllEnemiesDisabled = false;
}

// Where orders turn into enemies. The manager is enabled before it is asked to send, so that it is
// already running when its enemy appears. A kind whose manager is missing, or one without a case,
// is dropped silently.
void EnemiesAttacksManager::OnEnemyShouldAppear(const EnemySpawnPointConfiguration& spawnPoint,
                                                EnemyType enemyType, EnemyVersion enemyVersion) {
    // Every kind but the dummies' waves goes out the same way through its own manager.
    auto send = [&](auto& manager) {
        if (auto* m = manager.Get()) {
            Enable(manager);
            m->SendEnemy(spawnPoint, enemyVersion, nullptr, true);
        }
    };
    switch (enemyType) {
    case EnemyType::Dummy:
        // Dummies come as a wave through a call of their own, so the shared lambda does not fit
        // them.
        if (DummyManager* m = dummyManager.Get()) {
            Enable(dummyManager);
            m->SendEnemiesInWave(spawnPoint, enemyVersion);
        }
        break;
    case EnemyType::Horlobomb:
        send(horlobombManager);
        break;
    case EnemyType::Sniffer:
        send(snifferManager);
        break;
    case EnemyType::Desolderer:
        send(desoldererManager);
        break;
    case EnemyType::Thief:
        send(thiefManager);
        break;
    case EnemyType::Zapper:
        send(zapperManager);
        break;
    case EnemyType::Saboteur:
        send(saboteurManager);
        break;
    default:
        break;
    }
}

// Stops the timeline and the managers, then works out the flag and only then disconnects the
// listeners, so a report made while a manager is switched off can still arrive. The saboteur's
// manager is not touched: if it is enabled, the flag comes out false.
void EnemiesAttacksManager::OnDisable() {
    if (EnemiesTimelineManager* timeline = enemiesTimelineManager.Get()) {
        timeline->SetEnabled(false);
        for (AbstractEnemyManager* m :
             Each<AbstractEnemyManager>(dummyManager, snifferManager, horlobombManager, desoldererManager,
                                        thiefManager, zapperManager))
            if (m != nullptr)
                m->SetEnabled(false);
    }
    ComputeAreAllEnemiesDisabled();
    SetManagersListener(false);
    isListeningToEnemies = false;
}

// A missing manager counts as off, so an object with no managers at all gives true.
void EnemiesAttacksManager::ComputeAreAllEnemiesDisabled() {
    const auto managers = AllManagers();
    areAllEnemiesDisabled = std::none_of(managers.begin(), managers.end(), [](const AbstractEnemyManager* m) {
        return m != nullptr && m->enabled();
    });
}

// The beat is passed on whether or not a manager is enabled, so their OnBeat must cope with being
// called while switched off.
void EnemiesAttacksManager::OnBeat() {
    // Horlobombs and zappers get no beat.
    for (AbstractMultiEnemyManager* m :
         Each<AbstractMultiEnemyManager>(snifferManager, dummyManager, thiefManager, desoldererManager))
        if (m != nullptr)
            m->OnBeat();
    if (SaboteurManager* m = saboteurManager.Get())
        m->OnBeat();
}

// Opens a new swipe. Clearing the flag allows the wrong-interaction sound again, which
// HandlePreciseSwipeInProgress limits to one round per swipe.
void EnemiesAttacksManager::HandleSwipeStarted() {
    swipeSoundfxPlayed = false;
    for (AbstractMultiEnemyManager* m : Each<AbstractMultiEnemyManager>(
             snifferManager, horlobombManager, dummyManager, desoldererManager, thiefManager, zapperManager))
        if (m != nullptr)
            m->OnSwipeStarted();
    if (SaboteurManager* m = saboteurManager.Get())
        m->OnSwipeStarted();
}

// Offers a piece of the swipe to the kinds in two groups and can run several times within one
// swipe. A manager's HandleSwipe returns whether it answered, and a missing manager counts as no.
void EnemiesAttacksManager::HandlePreciseSwipeInProgress(const std::vector<engine::Vec2>& positions,
                                                         engine::Vec2 direction) {
    auto swipe = [&](AbstractMultiEnemyManager* m) {
        return m != nullptr && m->HandleSwipe(positions, direction);
    };
    // The swipeable kinds first, all four always asked.
    bool handled = swipe(snifferManager.Get());
    // The call stands before handled because || stops at the first true. The other way round, a
    // sniffer that was hit would keep the horlobombs from seeing the same swipe.
    handled = swipe(horlobombManager.Get()) || handled;
    handled = swipe(zapperManager.Get()) || handled;
    if (SaboteurManager* m = saboteurManager.Get())
        handled = m->HandleSwipe(positions, direction) || handled;
    // A hit on a swipeable kind silences the others for this call only, as handled is local. Once
    // a wrong-interaction sound has played, the flag silences them until the next
    // HandleSwipeStarted: if a dummy answers the first call, the second returns here.
    if (handled || swipeSoundfxPlayed)
        return;
    // The others only answer with their wrong-interaction sound, once per swipe.
    for (AbstractMultiEnemyManager* m :
         Each<AbstractMultiEnemyManager>(dummyManager, desoldererManager, thiefManager))
        if (swipe(m))
            swipeSoundfxPlayed = true;
}

// Books the construction points on the thief itself, which is where OnThiefWillBeDestroyedByPlayer
// reads them when they are given back. A null thief is ignored.
void EnemiesAttacksManager::AddStolenPoints(AbstractThief* thief, int stolenConstructionPoints) {
    if (thief == nullptr)
        return;
    thief->AddStolenConstructionPoints(stolenConstructionPoints);
    logManager.LogVerbose(TAG, "==> Thief stolen build points : " +
                                   std::to_string(thief->StolenConstructionPoints()));
}

// Score points go through the thieves' manager, unlike the construction points above, which the
// hub adds to the thief directly.
void EnemiesAttacksManager::HandleStolenScorePoints(AbstractThief* thief, int lostPoints) {
    if (ThiefManager* m = thiefManager.Get())
        m->AddStolenScorePoints(thief, lostPoints);
}

// Tells the enemies tied to the scaffolding that it is rising to toPosition. Managers that are off
// are passed over. The dummies get no position, only the request to update their target's.
void EnemiesAttacksManager::UpdateEnemiesPositionsWhenScaffoldingMovesUp(engine::Vec2 toPosition) {
    if (HorlobombManager* m = horlobombManager.Get(); m != nullptr && m->enabled())
        m->UpdateMovingHorlobomb(toPosition);
    if (ThiefManager* m = thiefManager.Get(); m != nullptr && m->enabled())
        m->UpdateMovingThief(toPosition);
    if (ZapperManager* m = zapperManager.Get(); m != nullptr && m->enabled())
        m->UpdateMovingZapper(toPosition);
    if (DummyManager* m = dummyManager.Get(); m != nullptr && m->enabled())
        m->UpdateTargetPosition();
}

// The counterpart for when the rise is over; of the four kinds told above, only the dummies have
// something to do here.
void EnemiesAttacksManager::UpdateEnemiesPositionsWhenScaffoldingMovedUp() {
    if (DummyManager* m = dummyManager.Get(); m != nullptr && m->enabled())
        m->MoveUpIfNeeded();
}

void EnemiesAttacksManager::OnTowerBuilt() {
    if (SaboteurManager* m = saboteurManager.Get())
        m->OnTowerBuilt();
}

// Sends an enemy on request, outside the level's schedule. It goes through the timeline because
// the order holds only a spawn point's name, and the points are found there. CheckOrder is not run
// on it here.
void EnemiesAttacksManager::SpawnEnemy(const AbstractEnemySpawn& enemy) {
    EnemiesTimelineManager* timeline = enemiesTimelineManager.Get();
    if (!hasEnemiesConfiguration || timeline == nullptr) {
        // Without a timeline there are no spawn points to send the enemy from.
        logManager.LogWarning(TAG, std::string("SpawnEnemy in a level without enemies ignored: ") +
                                       std::string(EnumName(enemy.Type)) + " " +
                                       std::string(EnumName(enemy.Version)) + " at \"" +
                                       enemy.SpawnPointName + "\"");
        return;
    }
    timeline->SpawnEnemy(enemy);
}

// Dummies are the only kind that counts here; without their manager the answer is false.
bool EnemiesAttacksManager::HasOffBeatEneny() const {
    const DummyManager* m = dummyManager.Get();
    return m != nullptr && m->HasDummy();
}

// Reaches the disabled managers and the saboteur's too, and OnResume walks the same list, so a
// manager gets both calls in pairs even if it was switched on or off in between.
void EnemiesAttacksManager::OnPause() {
    for (AbstractEnemyManager* m : AllManagers())
        if (m != nullptr)
            m->OnPause();
}

void EnemiesAttacksManager::OnResume() {
    for (AbstractEnemyManager* m : AllManagers())
        if (m != nullptr)
            m->OnResume();
}

// The end of a level, won or lost, is passed on to the saboteur's manager alone; the other kinds
// are not told from here.
void EnemiesAttacksManager::OnLevelWon() {
    if (SaboteurManager* m = saboteurManager.Get())
        m->OnLevelWon();
}

void EnemiesAttacksManager::OnLevelLost() {
    if (SaboteurManager* m = saboteurManager.Get())
        m->OnLevelLost();
}

// First of three steps of the overheat account: an enemy adds its penalty on arrival, adds its
// continuous penalty while it stays, and has its cumulated penalty taken off when it goes. The hub
// keeps no sum of its own, so the balance rests on what the enemy reports as cumulated.
void EnemiesAttacksManager::OnEnemyAppeared(AbstractEnemy* enemy) {
    if (listener != nullptr && enemy != nullptr)
        listener->OnOverheatShouldIncrease(enemy->OverheatPenalty());
}

void EnemiesAttacksManager::OnEnemyStillExists(AbstractEnemy* enemy) {
    if (listener != nullptr && enemy != nullptr)
        listener->OnOverheatShouldIncrease(enemy->ContinuousOverheatPenalty());
}

void EnemiesAttacksManager::OnEnemyDisappeared(AbstractEnemy* enemy) {
    if (listener != nullptr && enemy != nullptr)
        listener->OnOverheatShouldDecrease(enemy->CumulatedOverheatPenalty());
}

// From here on the handlers use listener without a null test, so Init must have received one
// before the managers are connected. The damage is reported before the success, and a listener can
// count on that order.
void EnemiesAttacksManager::OnSnifferCrashed(engine::Vec2 position, float lostConstructionPointsPercentage,
                                             float lostSolidityPointsPercentage) {
    listener->OnEnemyExplodedWithDamage(position, lostConstructionPointsPercentage,
                                        lostSolidityPointsPercentage);
    listener->OnEnemyAttackSuccess();
}

// Success and failure are meant from the enemy's side, so an enemy that is killed reports a failed
// attack. The other kill handlers follow the same rule.
void EnemiesAttacksManager::OnSnifferKilled() {
    listener->OnEnemyAttackFailure();
}

void EnemiesAttacksManager::OnDummyKilled() {
    listener->OnEnemyAttackFailure();
}

// A dummy harms only solidity, beat by beat, and reports neither success nor failure while it does
// so.
void EnemiesAttacksManager::OnDummyAnnoyingOnBeat(float lostSolidityPointsPercentage) {
    listener->OnSolidityHarmed(lostSolidityPointsPercentage);
    listener->OnEnemyAnnoyingOnBeat();
}

void EnemiesAttacksManager::OnThiefAttackingOnBeat(AbstractThief* thief,
                                                   float lostConstructionPointsPercentage,
                                                   float lostSolidityPointsPercentage) {
    // Asks for the damage sound on one attack in four: counted from 0, attacks 0, 1 and 2 are
    // silent, 3 sounds and 7 is next. The counter belongs to the hub and not to a thief, so two
    // thieves attacking on the same beat move it on by two.
    const bool playDamageSound = thiefAttackBeatNumber % 4 == 3;
    listener->OnEnemyStealing(thief, lostConstructionPointsPercentage, lostSolidityPointsPercentage,
                              playDamageSound);
    ++thiefAttackBeatNumber;
}

// The failed attack is reported first, then the loot goes back. The score points travel with the
// construction points: a thief holding 12 and 30 leads to one call with both, and a thief with no
// construction points leads to none.
void EnemiesAttacksManager::OnThiefWillBeDestroyedByPlayer(AbstractThief* thief) {
    listener->OnEnemyAttackFailure();
    if (thief != nullptr && thief->StolenConstructionPoints() != 0) {
        logManager.LogVerbose(TAG, "==> Restored thief stolen construction points : " +
                                       std::to_string(thief->StolenConstructionPoints()));
        listener->OnRetrievingStolenPoints(thief->StolenConstructionPoints(), thief->StolenScorePoints());
    }
}

// The attack counts as a success and the loot is not given back, so what the thief took stays
// lost.
void EnemiesAttacksManager::OnThiefEscaped(AbstractThief* /*thief*/) {
    listener->OnEnemyAttackSuccess();
}

// Desolderers and zappers share this report. It carries the losses only; no success is added,
// unlike with an explosion.
void EnemiesAttacksManager::OnDesoldererAttack(float lostConstructionPointsPercentage,
                                               float lostSolidityPointsPercentage) {
    listener->OnPatrolerEnemyAttack(lostConstructionPointsPercentage, lostSolidityPointsPercentage);
}

void EnemiesAttacksManager::OnDesoldererKilled() {
    listener->OnEnemyAttackFailure();
}

// Same pair of reports in the same order as for a crashed sniffer, so the listener need not tell
// the two kinds apart.
void EnemiesAttacksManager::OnHorlobombExplodedWithDamage(engine::Vec2 position,
                                                          float lostConstructionPointsPercentage,
                                                          float lostSolidityPointsPercentage) {
    listener->OnEnemyExplodedWithDamage(position, lostConstructionPointsPercentage,
                                        lostSolidityPointsPercentage);
    listener->OnEnemyAttackSuccess();
}

// A blast that did no damage counts as a failed attack, just like a killed enemy.
void EnemiesAttacksManager::OnHorlobombExplodedWithNoDamage() {
    listener->OnEnemyAttackFailure();
}

void EnemiesAttacksManager::OnZapperAttack(float lostConstructionPointsPercentage,
                                           float lostSolidityPointsPercentage) {
    listener->OnPatrolerEnemyAttack(lostConstructionPointsPercentage, lostSolidityPointsPercentage);
}

void EnemiesAttacksManager::OnZapperKilled() {
    listener->OnEnemyAttackFailure();
}

void EnemiesAttacksManager::OnSaboteurDying(engine::Vec2 position) {
    listener->OnSaboteurDying(position);
}

// Switches the saboteur's manager off, which OnDisable does not do, and works the flag out again
// before the listener is told, so a listener that asks about it during the call sees the new
// state.
void EnemiesAttacksManager::OnSaboteurRanAway() {
    if (SaboteurManager* m = saboteurManager.Get())
        m->SetEnabled(false);
    ComputeAreAllEnemiesDisabled();
    listener->OnSaboteurRanAway();
    listener->OnEnemyAttackFailure();
}

// An enemy called in by another one enters through the timeline like a scheduled one and so
// reaches its own kind's manager. Without a timeline the call is dropped.
void EnemiesAttacksManager::OnEnemyInvoked(const CalledEnemy& enemy) {
    if (EnemiesTimelineManager* timeline = enemiesTimelineManager.Get())
        timeline->SpawnEnemy(enemy);
}

void EnemiesAttacksManager::OnSoundEffectRequested(SoundEffect soundEffect, float duration) {
    listener->OnSoundEffectRequested(soundEffect, duration);
}

} // namespace game
