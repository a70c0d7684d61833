#pragma once
// The session that records nothing: what the provider hands out before start-up installs the
// edition's session, so a lower layer used on its own (a test of one part) can still report.

#include "frame/services/ISessionManager.h"

namespace game {

class SilentSessionManager : public ISessionManager {
public:
    void CreateSession(bool) override {}
    void QuitSession() override {}
    void StartSession(AudioDeviceType, int, float) override {}
    void LaunchCalibration(bool) override {}
    void CalibrationLostFocus() override {}
    void CompleteCalibration(bool, int, bool, float) override {}
    void LaunchNarrativeTutorial(const std::string&, bool) override {}
    void CompleteNarrativeTutorial(const std::string&, bool, int) override {}
    void LaunchLevel(const LevelData&, float, float) override {}
    void StartLevel() override {}
    void CompleteConstruction(float) override {}
    void PauseLevel() override {}
    void ResumeLevel() override {}
    void QuitLevel(int) override {}
    void KeepLostConstructionPointsStats(int) override {}
    void CompletePeriod(const std::vector<float>&, bool, float, float, int) override {}
    void CompleteLevel(const LevelData&, bool, LevelRewardType, int) override {}
    void FirstGameLoopCompleted(float) override {}
    void OnEnemyControlledSuccessfully(const std::string&, const std::string&, float) override {}
    void OnEnemyControlLost(const std::string&, const std::string&, float) override {}
    int GetPerformanceAverage() override { return 0; }
};

} // namespace game
