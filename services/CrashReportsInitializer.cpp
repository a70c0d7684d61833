/*
 * Sets the service's crash-report switch from the constructor alone: the intern version forces it
 * off, and a later change of DebugUtils::IsAnalyticsEnabled is not passed on from here.
 */
#include "services/CrashReportsInitializer.h"

#include "engine/core/Engine.h"
#include "frame/core/BuildConfig.h"
#include "frame/core/DebugUtils.h"

namespace game {

CrashReportsInitializer& CrashReportsInitializer::Instance() {
    return engine::Engine::Current().Local<CrashReportsInitializer>();
}

CrashReportsInitializer::CrashReportsInitializer() {
    engine::AnalyticsService::Instance().SetCrashReportCollectionEnabled(!BuildConfig::IsInternVersion() &&
                                                                         DebugUtils::IsAnalyticsEnabled);
}

} // namespace game
