/*
 * Wraps event names in a type of their own, so that callers pick a ready-made event instead of
 * spelling its text. Each accessor builds a new object by value, and the text in Value is what
 * gets logged.
 */
#pragma once
// The name of an analytics event, one accessor per event.

#include <string>

namespace game {

class AnalyticsEvent {
public:
    // Explicit, so that a plain string cannot slip in where an event is expected.
    explicit AnalyticsEvent(std::string value) : Value(std::move(value)) {}
    std::string Value;

    static AnalyticsEvent CalibrationStart() { return AnalyticsEvent("CalibrationStart"); }
    static AnalyticsEvent CalibrationRestartAfterLostFocus() {
        return AnalyticsEvent("CalibrationRestartAfterLostFocus");
    }
    static AnalyticsEvent CalibrationEnd() { return AnalyticsEvent("CalibrationEnd"); }
    static AnalyticsEvent TutorialStart() { return AnalyticsEvent("TutorialStart"); }
    // The logged text is TutorialEnd, unlike the accessor's name; look for that text in reports.
    static AnalyticsEvent TutorialComplete() { return AnalyticsEvent("TutorialEnd"); }
    static AnalyticsEvent LevelStart() { return AnalyticsEvent("LevelStart"); }
    static AnalyticsEvent LevelEnd() { return AnalyticsEvent("LevelEnd"); }
    static AnalyticsEvent SessionEnd() { return AnalyticsEvent("SessionEnd"); }
    static AnalyticsEvent FirstGameLoopCompleted() { return AnalyticsEvent("FirstGameLoopCompleted"); }
    static AnalyticsEvent EnemyControl() { return AnalyticsEvent("EnemyControl"); }
    static AnalyticsEvent AppRated() { return AnalyticsEvent("AppRated"); }
    static AnalyticsEvent AppNotRated() { return AnalyticsEvent("AppNotRated"); }
};

} // namespace game
