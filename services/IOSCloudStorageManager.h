#pragma once
// The saved game of the other phones: none. No provider hands it out.

#include "frame/services/AbstractCloudStorageManager.h"

namespace game {

class IOSCloudStorageManager : public AbstractCloudStorageManager {
public:
    static IOSCloudStorageManager& Instance();

    /// Answers null.
    void LoadGameStatusFromCloud(GameStatusCallback callback) override;
    void SaveGameStatusToCloud(const std::string&, std::chrono::milliseconds) override {}
};

} // namespace game
