/*
 * Collects the mail settings into one object and sums up what is wrong in `problem`, which the
 * sender checks before it uses the rest. Required values are gathered first, so that one message
 * can name all the missing ones.
 */
#include "frontend/rating/FeedbackMailSettings.h"

#include "frame/core/BuildSettings.h"

#include <charconv>
#include <optional>
#include <vector>

namespace game {

FeedbackMailSettings FeedbackMailSettings::Load() {
    const BuildSettings& settings = BuildSettings::Instance();
    FeedbackMailSettings result;
    std::vector<std::string> missing;
    auto require = [&](const char* key, const char* variable, std::string& out) {
        // A value that is set but empty counts as missing too.
        if (std::optional<std::string> value = settings.Get(key, variable); value && !value->empty())
            out = *value;
        else
            missing.push_back(std::string("\"") + key + "\" (" + variable + ")");
    };
    require(HOST_SETTING, HOST_VARIABLE, result.server.host);
    require(FROM_SETTING, FROM_VARIABLE, result.server.account);
    require(PASSWORD_SETTING, PASSWORD_VARIABLE, result.server.password);
    require(TO_SETTING, TO_VARIABLE, result.recipient);
    if (std::optional<std::string> ca = settings.Get(CA_FILE_SETTING, CA_FILE_VARIABLE))
        result.server.caFile = *ca;
    result.server.port = DEFAULT_PORT;
    if (std::optional<std::string> port = settings.Get(PORT_SETTING, PORT_VARIABLE)) {
        int value = 0;
        const auto [end, error] = std::from_chars(port->data(), port->data() + port->size(), value);
        // from_chars may stop early, so the end is checked as well: "587x" and "70000" are
        // refused, as is an empty value; only an absent one keeps the default without a problem.
        if (error != std::errc() || end != port->data() + port->size() || value < 1 || value > 65535)
            result.problem = std::string("the setting \"") + PORT_SETTING + "\" (" + PORT_VARIABLE +
                             ") must be a port number from 1 to 65535";
        else
            result.server.port = value;
    }
    if (!missing.empty()) {
        std::string list;
        for (const std::string& name : missing)
            list += (list.empty() ? "" : ", ") + name;
        // Replaces a port problem noted above, so with both faults only the missing settings are
        // named.
        result.problem = "the feedback mail is off: missing setting " + list;
    }
    return result;
}

} // namespace game
