#pragma once
// Edition flags, decided once from the application identifier by case-sensitive substrings.
// The flags are independent: an identifier may carry several substrings.

#include <string>

namespace game {

class BuildConfig {
public:
    static constexpr const char* INTERN = "intern";
    static constexpr const char* ALTERNATIVE_STORE = "alternativestore";
    static constexpr const char* VELTRANE = "veltrane";
    static constexpr const char* UNLOCKED = "unlocked";
    static constexpr const char* NON_ENCRYPTED = "nonEncrypted";

    struct Flags {
        bool isInternVersion = false;
        bool isAlternativeStoreVersion = false;
        bool isStoreVersion = true;
        bool isVeltraneVersion = false;
        bool isUnlockedVersion = false;
        bool hasEncryptionEnabled = true;
    };

    /// The flags an identifier gives.
    static Flags FlagsFor(const std::string& identifier);

    static bool IsInternVersion() { return Get().isInternVersion; }
    static bool IsAlternativeStoreVersion() { return Get().isAlternativeStoreVersion; }
    static bool IsStoreVersion() { return Get().isStoreVersion; }
    static bool IsVeltraneVersion() { return Get().isVeltraneVersion; }
    static bool IsUnlockedVersion() { return Get().isUnlockedVersion; }
    static bool HasEncryptionEnabled() { return Get().hasEncryptionEnabled; }

    /// "_veltrane" in the research edition, else empty; the save files carry it.
    static std::string GetVersionNameSuffix();

    /// Reads the application identifier again. The flags are fixed for a run; tests that play
    /// another edition set the identifier and call this.
    static void Reload();

private:
    static const Flags& Get();
    static Flags& Storage();
};

} // namespace game
