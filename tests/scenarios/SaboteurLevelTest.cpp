// The saboteur in a played level: Level_05 at Easy sends a Mk1 near the end. A bot that keeps the
// beat and gives its beats to the saboteur's weak points (and to the enemies it calls) beats it,
// gets its bonus and wins; a player who only keeps the beat leaves it there, so it escapes mocking
// at the end, and ends with fewer points. The music effects it asks for are heard: the mix loses
// its highs while its low-pass plays and gets them back when it is removed.

#include "EnemyFightingBot.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace game::scenarios {
namespace {

using State = AbstractPlayableManager::State;

constexpr const char* LEVEL = "0:5:Easy";
constexpr const char* LEVEL_NAME = "Level_05";
/// Seconds of output summed into one measure of brightness.
constexpr double BUCKET = 0.1;

/// How bright the mix is, every BUCKET seconds of output: the share of its energy in its
/// sample-to-sample differences (a first-order high-pass), which a low-pass at 800 Hz cuts.
struct Brightness {
    std::vector<double> energy;
    std::vector<double> difference;
    double previous = 0.0;
    double startDsp = -1.0;
    size_t frames = 0;
    int rate = 48000;

    double At(double dspFrom, double dspTo) const {
        const auto first = static_cast<size_t>(std::max(0.0, (dspFrom - startDsp) / BUCKET));
        const auto last = static_cast<size_t>(std::max(0.0, (dspTo - startDsp) / BUCKET));
        double e = 0.0, d = 0.0;
        for (size_t k = first; k < last && k < energy.size(); ++k) {
            e += energy[k];
            d += difference[k];
        }
        return e > 0.0 ? d / e : 0.0;
    }
};

/// Where the saboteur asked for its effects (DSP seconds) and which, read from the saboteur.
struct EffectLog {
    std::vector<std::pair<SoundEffect, double>> requests;
    int lastIndex = 0;
};

/// With a file, also asks for a screenshot the first time the saboteur shows its weak point.
Director Measures(Brightness& brightness, EffectLog& effects, std::vector<std::string> shots = {}) {
    auto shot = std::make_shared<bool>(false);
    return [&brightness, &effects, shots, shot](LevelManager& manager) {
        auto* audio = engine::Engine::Current().GetSystem<engine::AudioEngine>();
        if (audio == nullptr)
            return;
        if (brightness.startDsp < 0.0) {
            brightness.startDsp = audio->DspTime();
            audio->SetOutputTap([&brightness](const float* interleaved, int frames) {
                const auto perBucket = static_cast<size_t>(BUCKET * brightness.rate);
                for (int i = 0; i < frames; ++i) {
                    const double x = 0.5 * (interleaved[2 * i] + interleaved[2 * i + 1]);
                    const size_t k = brightness.frames++ / perBucket;
                    if (k >= brightness.energy.size()) {
                        brightness.energy.push_back(0.0);
                        brightness.difference.push_back(0.0);
                    }
                    brightness.energy[k] += x * x;
                    brightness.difference[k] += (x - brightness.previous) * (x - brightness.previous);
                    brightness.previous = x;
                }
            });
        }
        EnemiesAttacksManager* hub = HubOf(manager);
        SaboteurManager* saboteurs = hub != nullptr ? hub->GetSaboteurManager() : nullptr;
        AbstractSaboteur* saboteur = saboteurs != nullptr ? saboteurs->Saboteur() : nullptr;
        if (saboteur != nullptr && !*shot && !shots.empty() && saboteur->Weakness() != nullptr &&
            saboteur->Weakness()->IsShown) {
            if (auto* renderer = engine::Engine::Current().GetSystem<engine::Renderer>())
                for (const std::string& file : shots)
                    renderer->RequestScreenshot(file);
            *shot = true;
        }
        if (saboteur == nullptr || !saboteur->Mk().SoundEffects)
            return;
        const int index = saboteur->SoundEffectIndex();
        if (index != effects.lastIndex) {
            const auto& list = *saboteur->Mk().SoundEffects;
            effects.requests.emplace_back(list[static_cast<size_t>(effects.lastIndex)], audio->DspTime());
            effects.lastIndex = index;
        }
    };
}

class SaboteurLevelTest : public BotLevelTest {
protected:
    SaboteurLevelTest() : BotLevelTest(LEVEL, LEVEL_NAME, Difficulty::Easy) {}
};

TEST_F(SaboteurLevelTest, ABotThatHitsItsWeakPointsBeatsItAndAPlayerWhoOnlyKeepsTheBeatIsMocked) {
    TempFolder fighterFolder("saboteur-fighter");
    Log fought;
    RecordingSession fighterSession;
    Brightness foughtSound;
    EffectLog foughtEffects;
    const LevelRun won = Play(Bot(timing, true, fought, fighterSession, Measures(foughtSound, foughtEffects)),
                              fighterFolder.path);
    ASSERT_TRUE(won.reachedRecap) << won.failure;
    EXPECT_EQ(won.state, State::DONE_WON);
    EXPECT_TRUE(fought.saboteurSeen);
    EXPECT_TRUE(fought.saboteurBeaten);
    EXPECT_GT(fought.gesturesOnSaboteur, 0);
    EXPECT_EQ(std::count(fighterSession.controls.begin(), fighterSession.controls.end(), "true Saboteur Mk1"),
              1);
    EXPECT_FALSE(fighterSession.Has("false Saboteur Mk1"));

    TempFolder idleFolder("saboteur-beat-only");
    Log ignored;
    RecordingSession idleSession;
    Brightness idleSound;
    EffectLog idleEffects;
    // The picture of docs/saboteur.png: the saboteur at a stop, its weak point open. The copy in
    // docs/ is made by running this test with HG_SABOTEUR_SCREENSHOT set to the file to write.
    std::vector<std::string> shots{(idleFolder.path / "saboteur.png").string()};
    if (const char* docs = std::getenv("HG_SABOTEUR_SCREENSHOT"))
        shots.emplace_back(docs);
    const LevelRun mocked = Play(
        Bot(timing, false, ignored, idleSession, Measures(idleSound, idleEffects, shots)), idleFolder.path);
    EXPECT_TRUE(std::filesystem::exists(shots.front()));
    ASSERT_TRUE(mocked.reachedRecap) << mocked.failure;
    EXPECT_TRUE(idleSession.Has("false Saboteur Mk1")) << "still there at the end";
    EXPECT_FALSE(idleSession.Has("true Saboteur Mk1"));
    EXPECT_LT(mocked.score, won.score) << "no bonus, and what it called did its harm";

    // Each low-pass it asked for darkens the mix for its twelve beats, then the highs come back.
    const double d = 12.0 * timing.beat;
    int lowPasses = 0;
    for (const auto& [effect, at] : idleEffects.requests) {
        if (effect != SoundEffect::LOWPASS)
            continue;
        ++lowPasses;
        const double before = idleSound.At(at - 2.0, at - 0.2);
        const double during = idleSound.At(at + 0.3, at + d - 0.3);
        const double after = idleSound.At(at + d + 0.3, at + d + 2.0);
        EXPECT_LT(during, 0.5 * before) << "at " << at << ": " << before << " " << during << " " << after;
        // The track's own highs change from bar to bar: the highs that come back are those of the same
        // stretch of music in the fought run, where no effect plays over it.
        const double from = at + d + 0.3 - idleSound.startDsp + foughtSound.startDsp;
        const double to = at + d + 2.0 - idleSound.startDsp + foughtSound.startDsp;
        const bool clear = std::none_of(
            foughtEffects.requests.begin(), foughtEffects.requests.end(),
            [&](const auto& request) { return request.second < to && request.second + d > from; });
        ASSERT_TRUE(clear) << "at " << at << ": the fought run plays an effect over the same music";
        const double own = foughtSound.At(from, to);
        EXPECT_GT(after, 0.8 * own) << "at " << at << ": " << before << " " << during << " " << after << " "
                                    << own;
    }
    EXPECT_GT(lowPasses, 0);
}

} // namespace
} // namespace game::scenarios
