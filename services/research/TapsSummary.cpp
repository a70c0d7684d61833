/*
 * Writes a trial's taps as one compact JSON text, built by hand so that the keys keep their order,
 * with LogNumberText formatting the numbers.
 */
#include "services/research/TapsSummary.h"

#include "services/research/LogNumberText.h"

namespace game {

std::string TapsSummary::ToJson() const {
    std::string json = "{\"beatMs\":" + LogNumberText::JsonFloat(BeatDuration) +
                       ",\"endMs\":" + LogNumberText::Int(LevelDurationInMs) + ",\"tapsMs\":[";
    for (size_t period = 0; period < Taps.size(); ++period) {
        if (period > 0)
            json += ',';
        // A period without taps still gets its brackets, so positions keep matching periods.
        json += '[';
        for (size_t tap = 0; tap < Taps[period].size(); ++tap) {
            if (tap > 0)
                json += ',';
            json += LogNumberText::JsonFloat(Taps[period][tap]);
        }
        json += ']';
    }
    json += "]}";
    return json;
}

} // namespace game
