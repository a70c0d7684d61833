/*
 * Turns the application identifier into flags by substring search and keeps them in one static
 * store. The first flag query fills the store, and later ones reuse it until Reload runs.
 */
#include "frame/core/BuildConfig.h"

#include "engine/core/Application.h"

namespace game {

namespace {
bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}
bool g_loaded = false;
} // namespace

BuildConfig::Flags BuildConfig::FlagsFor(const std::string& identifier) {
    Flags f;
    f.isInternVersion = Contains(identifier, INTERN);
    f.isAlternativeStoreVersion = Contains(identifier, ALTERNATIVE_STORE);
    // Defined by the absence of the other two, so a veltrane or unlocked identifier can still be a
    // store version.
    f.isStoreVersion = !f.isInternVersion && !f.isAlternativeStoreVersion;
    f.isVeltraneVersion = Contains(identifier, VELTRANE);
    f.isUnlockedVersion = Contains(identifier, UNLOCKED);
    f.hasEncryptionEnabled = !Contains(identifier, NON_ENCRYPTED);
    return f;
}

BuildConfig::Flags& BuildConfig::Storage() {
    static Flags flags;
    return flags;
}

const BuildConfig::Flags& BuildConfig::Get() {
    if (!g_loaded)
        Reload();
    return Storage();
}

void BuildConfig::Reload() {
    Storage() = FlagsFor(engine::Application::identifier());
    // Set last, so a first load that throws is tried again.
    g_loaded = true;
}

std::string BuildConfig::GetVersionNameSuffix() {
    return IsVeltraneVersion() ? std::string("_") + VELTRANE : std::string();
}

} // namespace game
