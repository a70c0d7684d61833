#pragma once
// Switches the service's crash-report collection by edition when first used: on in every edition
// but the intern one (the research edition included) while the analytics switch is on.

#include "services/AnalyticsServiceManager.h"

namespace game {

class CrashReportsInitializer : public AnalyticsServiceManager {
public:
    static constexpr const char* TAG = "CrashReportsInitializer";

    static CrashReportsInitializer& Instance();
    CrashReportsInitializer();
};

} // namespace game
