/*
 * Runs the end-of-level recap. OnCreate collects the child views and services, ConfigureLevel
 * stores the result and fills the texts of the outcome, and then the reveal runs either step by
 * step in a routine or all at once. ConfigureLevel has to come before either reveal, since they
 * read the score, the end state, the level number and the listener it stores. Leaving and
 * restarting both complete the reveal before the listener is told. A part missing from the
 * template is skipped.
 */
#include "level/progression/ScoreRecapView.h"

#include "engine/assets/DataAssets.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "frame/core/BuildConfig.h"
#include "frame/fx/LoaderFx.h"
#include "frame/saves/GameOptionsData.h"
#include "frame/services/AbstractGamesPlatformManager.h"
#include "frame/services/AbstractLeaderboardManager.h"
#include "frame/services/GamesPlatformManagerProvider.h"
#include "frame/services/LeaderboardManagerProvider.h"
#include "frame/text/LocalizationManager.h"
#include "frame/widgets/DisabledLook.h"
#include "level/progression/IEndOfLevelViewListener.h"
#include "level/progression/MedalsRecapView.h"
#include "level/progression/RhythmicPerformanceRecapView.h"
#include "rhythm/music/SingleSourceAudioManager.h"
#include "rhythm/sfx/SoundFxData.h"

#include <string>

namespace game {

namespace {

std::string Localized(const std::string& key) {
    return LocalizationManager::Instance().GetText(key);
}

} // namespace

void ScoreRecapView::OnCreate() {
    if (MedalsRecapViewGameObject)
        medalsRecapView = MedalsRecapViewGameObject->GetComponent<MedalsRecapView>();
    if (RhythmicPerformanceRecapViewGameObject)
        rhythmicPerformanceRecapView =
            RhythmicPerformanceRecapViewGameObject->GetComponent<RhythmicPerformanceRecapView>();
    audioManager = GetComponent<SingleSourceAudioManager>();
    if (PlayerRankGameObject) {
        playerRankText = PlayerRankGameObject->GetComponentInChildren<engine::Text>(true);
        playerRankLoader = PlayerRankGameObject->GetComponentInChildren<LoaderFx>(true);
    }
    gamesPlatformManager = &GamesPlatformManagerProvider::Instance().GetGamesPlatformManager();
    leaderboardManager = &LeaderboardManagerProvider::Instance().GetLeaderboardManager();
    scoreShownSoundFx = SoundFxData::LoadCopy(SCORE_SHOWN_SOUND);
    rankShownSoundFx = SoundFxData::LoadCopy(RANK_SHOWN_SOUND);
}

// Runs at each enabling, so the rank plate is hidden again if something activated it while the
// view was disabled. ShowRankIfPossible returns early in the same edition.
void ScoreRecapView::OnEnable() {
    if (BuildConfig::IsVeltraneVersion() && PlayerRankGameObject)
        PlayerRankGameObject->SetActive(false);
}

void ScoreRecapView::ConfigureLevel(bool won, bool newShowMedals, const LevelScore& newLevelScore,
                                    const LevelDescription& levelDescription,
                                    const std::vector<LevelReward>& rewards, bool newIsHardMode,
                                    IEndOfLevelViewListener* newListener) {
    levelScore = newLevelScore;
    listener = newListener;
    showMedals = newShowMedals;
    isHardMode = newIsHardMode;
    // The medals need the score and the rewards before either reveal; without showMedals they are
    // neither initialised here nor shown later.
    if (showMedals && medalsRecapView != nullptr)
        medalsRecapView->Init(levelScore.Score, rewards, this);

    if (audioManager != nullptr) {
        audioManager->Init(won ? JINGLE_SUCCESS : JINGLE_FAILURE);
        // The volume comes from the player's options and is set before the jingle is started, so
        // it does not begin at another level.
        if (engine::AudioSource* source = audioManager->GetAudioSource())
            source->SetVolume(engine::DataAssets::Load<GameOptionsData>(GameOptionsData::NAME).MusicVolume);
        audioManager->StartRoutine(audioManager->LoadPrepareAndStartMusic(true));
    }

    levelNumber = levelDescription.LevelNumber;
    SetText(LevelNumberTextGameObject,
            Localized("EndOfLevelNumberLabel") + " " + std::to_string(levelNumber));
    // The description names its monument by a language key; a name the language files lack shows as written.
    const std::string monument = Localized(levelDescription.MonumentName);
    SetText(LevelMonumentNameTextGameObject, monument.empty() ? levelDescription.MonumentName : monument);

    SetActive(WonContainerGameObject, won);
    SetActive(LoseContainerGameObject, !won);
    if (won) {
        endState = EndState::WON;
        SetText(LevelStateTextGameObject, Localized("WonLevelState"));
        SetText(WonRhythmicGradeLabel, Localized("WonRhythmicGrade"));
    } else {
        endState = EndState::LOST;
        SetText(LevelStateTextGameObject, Localized("LostLevelState"));
        SetText(LostRhythmicGradeLabel, Localized("LostRhythmicGrade"));
        // The advice texts are numbered from 1, not 0: a draw of 1 looks up "LostAdviceText1". A
        // new advice needs its key in the language files and a higher ADVICE_COUNT.
        const int advice = engine::Random::Instance().Range(1, ADVICE_COUNT + 1);
        SetText(LostAdviceText, Localized("LostAdviceText" + std::to_string(advice)));
        SetActive(LostCrossImage, true);
        // The template disables the image itself, so activating the object above is not enough.
        if (LostCrossImage)
            if (auto* image = LostCrossImage->GetComponent<engine::Image>())
                image->SetEnabled(true);
    }
}

// A reveal still running is stopped first, otherwise two routines would play the sounds and show
// the items side by side.
void ScoreRecapView::ShowPerformanceRewardsAndRank() {
    StopRoutine(revealRoutine);
    revealRoutine = StartRoutine(ShowPerformanceRewardsAndRankRoutine());
}

engine::Routine ScoreRecapView::ShowPerformanceRewardsAndRankRoutine() {
    if (scoreShownSoundFx)
        scoreShownSoundFx->Play();
    ShowScore();
    co_await engine::WaitForSeconds{DelayBetweenItems};

    if (scoreShownSoundFx)
        scoreShownSoundFx->Play();
    if (rhythmicPerformanceRecapView != nullptr)
        rhythmicPerformanceRecapView->Init();
    co_await engine::WaitForSeconds{DelayBetweenItems};

    // After a loss the reveal ends with the score and the grade; medals and rank belong to the won
    // container.
    if (endState == EndState::LOST)
        co_return;
    if (showMedals && medalsRecapView != nullptr)
        medalsRecapView->ShowRewardsOneByOne(DelayBetweenItems);
    // This waits one delay and not for the last medal: ShowRewardsOneByOne runs on its own, so the
    // rank can appear while medals are still being revealed.
    co_await engine::WaitForSeconds{DelayBetweenItems};

    ShowRankIfPossible();
    co_await engine::WaitForSeconds{DelayBetweenItems};
}

// Shows the end state whatever the routine had reached. The routine is stopped first so that it
// cannot go on playing sounds and revealing items afterwards. Steps already done are simply done
// again, including the rank request after a win.
void ScoreRecapView::ShowPerformanceAndRewardsImmediately() {
    StopRoutine(revealRoutine);
    revealRoutine = {};
    ShowScore();
    if (rhythmicPerformanceRecapView != nullptr)
        rhythmicPerformanceRecapView->Init();
    if (endState == EndState::WON) {
        if (showMedals && medalsRecapView != nullptr)
            medalsRecapView->ShowRewardsImmediately();
        ShowRankIfPossible();
    }
}

// Goes from the broadest obstacle to the narrowest: edition, connection, then sign-in. Only when
// all are passed is the rank asked for; the last two leave a text on the plate that says why there
// is none.
void ScoreRecapView::ShowRankIfPossible() {
    if (BuildConfig::IsVeltraneVersion())
        return;
    // An unset IsInternetReachable counts as offline, so whoever creates the view has to supply it
    // for a rank to be requested.
    if (!IsInternetReachable || !IsInternetReachable()) {
        SetRankText("Offline");
        SetRankInteractable(false);
        return;
    }
    if (gamesPlatformManager != nullptr && gamesPlatformManager->IsAuthenticated() &&
        leaderboardManager != nullptr) {
        if (playerRankLoader != nullptr) {
            // The loader's object is activated before Show, so the effect does not start on an
            // inactive object.
            playerRankLoader->gameObject().SetActive(true);
            playerRankLoader->Show();
        }
        // The answer may come after the recap is gone.
        engine::Handle<ScoreRecapView> self(this);
        // The answer comes through a callback, and OnRankReceived hides the loader again.
        leaderboardManager->GetRank(levelNumber, isHardMode, [self](int rank) {
            if (ScoreRecapView* view = self.Get())
                view->OnRankReceived(rank);
        });
        return;
    }
    SetRankText(BuildConfig::IsAlternativeStoreVersion() ? "ComingSoon" : "GamesPlatformNotAvailable");
    SetRankInteractable(false);
}

// A positive rank is shown with the local player's name: rank 12 gives "#12 - " followed by the
// name. UNKNOWN shows the "WonSeeRank" text instead, and any other value of zero or below leaves
// the text as it was. The loader is hidden in every case.
void ScoreRecapView::OnRankReceived(int rank) {
    if (playerRankLoader != nullptr)
        playerRankLoader->Hide();
    if (rank > 0) {
        if (rankShownSoundFx)
            rankShownSoundFx->Play();
        if (playerRankText != nullptr) {
            std::string name =
                gamesPlatformManager != nullptr ? gamesPlatformManager->GetLocalUserName() : "";
            playerRankText->SetText("#" + std::to_string(rank) + " - " + name);
        }
    } else if (rank == AbstractLeaderboardManager::UNKNOWN) {
        SetRankText("WonSeeRank");
    }
}

// Uses the level number and mode stored by ConfigureLevel, the same pair the rank was requested
// with.
void ScoreRecapView::OnPlayerRankButtonClicked() {
    if (leaderboardManager != nullptr)
        leaderboardManager->ShowLeaderboardUI(levelNumber, isHardMode);
}

// The listener comes last because it may take the recap down; the jingle is stopped and the reveal
// completed before that.
void ScoreRecapView::OnLeave() {
    if (audioManager != nullptr)
        audioManager->Stop(true);
    ShowPerformanceAndRewardsImmediately();
    if (listener != nullptr)
        listener->OnLeaveLevel();
}

// Keeps the same order as OnLeave for the same reason.
void ScoreRecapView::OnRestart() {
    if (audioManager != nullptr)
        audioManager->Stop(true);
    ShowPerformanceAndRewardsImmediately();
    if (listener != nullptr)
        listener->OnRestartLevel();
}

// Gives an empty string when the template has no rank text.
std::string ScoreRecapView::GetPlayerRankText() const {
    return playerRankText != nullptr ? playerRankText->text() : std::string();
}

void ScoreRecapView::ShowScore() {
    SetText(ScoreValueTextGameObject, std::to_string(levelScore.Score));
}

// The text may sit on the object or on a child of it. A missing object or text is passed over, so
// a template without one of the labels still works.
void ScoreRecapView::SetText(const engine::Handle<engine::GameObject>& target, const std::string& text) {
    if (!target)
        return;
    if (auto* element = target->GetComponentInChildren<engine::Text>(true))
        element->SetText(text);
}

void ScoreRecapView::SetActive(const engine::Handle<engine::GameObject>& target, bool active) {
    if (target)
        target->SetActive(active);
}

// Takes a language key, not a finished text; the rank line with the player's name is therefore
// written directly in OnRankReceived.
void ScoreRecapView::SetRankText(const std::string& key) {
    if (playerRankText != nullptr)
        playerRankText->SetText(Localized(key));
}

void ScoreRecapView::SetRankInteractable(bool interactable) {
    if (!PlayerRankGameObject)
        return;
    // A rank button that cannot open the leaderboard is drawn faded, not as a live button.
    if (auto* button = PlayerRankGameObject->GetComponent<engine::Button>())
        DisabledLook::SetInteractable(*button, interactable);
    else if (auto* selectable = PlayerRankGameObject->GetComponent<engine::Selectable>())
        selectable->SetInteractable(interactable);
}

} // namespace game
