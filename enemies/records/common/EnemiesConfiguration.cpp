/*
 * Reads a level's timeline and refuses one that is too long or too dense. FromJson counts the raw
 * array, reads the orders, then slides a time window over a sorted copy of their times.
 * FromGamePlay hands a gameplay file's block to the resource loader, under a label that points at
 * "enemies".
 */
#include "enemies/records/common/EnemiesConfiguration.h"

#include "frame/records/GamePlayConfig.h"
#include "frame/records/JsonReader.h"
#include "frame/records/JsonResourceLoader.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game {

void EnemiesConfiguration::FromJson(const nlohmann::json& json) {
    // Counted before the orders are read, so that a huge list costs nothing past this check.
    if (json.is_object())
        if (auto it = json.find("timeline"); it != json.end() && it->is_array() && it->size() > MAX_ORDERS)
            throw JsonReader::FieldError("timeline", std::to_string(it->size()) + " orders, more than the " +
                                                         std::to_string(MAX_ORDERS) + " a level holds");
    JsonReader::Read(json, "timeline", TimelineItems);
    // The enemies of orders close together are alive together: a crowd the screen cannot hold.
    std::vector<int> times;
    for (const EnemiesTimelineItem& item : TimelineItems)
        times.push_back(item.TimeInSeconds);
    // The window below needs ascending times; sorting the copy leaves TimelineItems as read.
    std::sort(times.begin(), times.end());
    for (size_t first = 0, last = 0; last < times.size(); ++last) {
        // Drops orders 10 s or more before the newest: of times 0, 4 and 10, only 4 and 10 stay.
        // The loop ends at first == last at the latest, where the difference is 0.
        while (times[last] - times[first] >= CROWD_SECONDS)
            ++first;
        // Twelve orders in one window pass; a thirteenth throws.
        if (last - first + 1 > MAX_CROWD)
            throw JsonReader::FieldError(
                "timeline", std::to_string(last - first + 1) + " orders due from second " +
                                std::to_string(times[first]) + " to " + std::to_string(times[last]) +
                                ", more than the " + std::to_string(MAX_CROWD) + " a level sends within " +
                                std::to_string(CROWD_SECONDS) + " s");
    }
}

std::optional<EnemiesConfiguration> EnemiesConfiguration::FromGamePlay(const GamePlayConfig& gamePlay,
                                                                       const std::string& resource) {
    // No block gives no timeline at all, unlike a block whose list is empty.
    if (!gamePlay.EnemiesBlock)
        return std::nullopt;
    return JsonResourceLoader::Read<EnemiesConfiguration>(resource + " (\"enemies\")",
                                                          *gamePlay.EnemiesBlock);
}

} // namespace game
