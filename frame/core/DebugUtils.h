#pragma once
// Switches fixed in the build. Shipped builds keep the debug switch off; `--debug` on the command
// line and tests turn it on to reach the developer shortcuts (W, L, B) and the log.

namespace game {

class DebugUtils {
public:
    static bool IsDebugEnabled() { return debugEnabled; }
    /// Not read anywhere.
    static constexpr bool ShowTapFeedback = false;
    static constexpr bool EnableAndroidPlatform = true;
    static constexpr bool IsAnalyticsEnabled = true;

    static void SetDebugEnabled(bool enabled) { debugEnabled = enabled; }

private:
    static inline bool debugEnabled = false;
};

} // namespace game
