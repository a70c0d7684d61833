/*
 * Keeps a count of points and its gauge in step: Init sets both to the same maximum, and each loss
 * is taken from both. The listener is told when the count reaches 0. OnCreate must find the gauge
 * view before Init runs, or the count works without a gauge.
 */
#include "level/SolidityManager.h"

#include "frame/core/MathsUtils.h"
#include "level/interfaces/ISolidityManagerListener.h"

#include <string>

namespace game {

void SolidityManager::OnCreate() {
    if (engine::GameObject* gauge = SolidityGaugeGameObject.Get())
        solidityGaugeView = gauge->GetComponent<SolidityGaugeView>();
    if (!solidityGaugeView)
        logManager.LogError(TAG, "No solidity gauge view on the solidity gauge object");
}

void SolidityManager::Init(int solidityPoints, ISolidityManagerListener* solidityListener) {
    maxSolidityPoints = solidityPoints;
    currentSolidityPoints = solidityPoints;
    if (SolidityGaugeView* view = solidityGaugeView.Get())
        view->Init(solidityPoints);
    listener = solidityListener;
}

void SolidityManager::RemoveSolidityPointsFromPercentage(float percentage) {
    // The percentage is of the maximum, not of what is left, so equal percentages cost equal
    // points.
    const int lost = MathsUtils::GetPointsFromPercentage(percentage, maxSolidityPoints);
    if (SolidityGaugeView* view = solidityGaugeView.Get())
        view->RemovePoints(lost);
    currentSolidityPoints -= lost;
    logManager.LogVerbose(TAG, "Remove solidity points to tower : " + std::to_string(lost));
    if (currentSolidityPoints <= 0) {
        // Set to 0 before the listener is called, so that it never reads a negative count.
        currentSolidityPoints = 0;
        if (listener != nullptr)
            listener->OnSolidityPointsEmpty();
    }
}

} // namespace game
