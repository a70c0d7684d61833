/*
 * Answers review requests without a store: both calls return an answer already marked done, so a
 * caller that polls it finishes at once. Only the launch touches the disk.
 */
#include "engine/platform/DesktopReviewService.h"

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"

#include <filesystem>
#include <nlohmann/json.hpp>

namespace engine {

std::string DesktopReviewService::ReviewsFilePath() {
    return (std::filesystem::path(Application::persistentDataPath()) / REVIEWS_FILE).string();
}

std::shared_ptr<const ReviewService::Answer> DesktopReviewService::RequestReviewFlow() {
    auto answer = std::make_shared<Answer>();
    answer->done = true;
    return answer;
}

std::shared_ptr<const ReviewService::Answer> DesktopReviewService::LaunchReviewFlow() {
    auto answer = std::make_shared<Answer>();
    answer->done = true;
    const std::string path = ReviewsFilePath();
    std::error_code error;
    // The error is not checked here, because a folder that could not be made shows up as a failed
    // Append below.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    // The ordered type keeps insertion order, so "review" comes before "app".
    nlohmann::ordered_json line;
    line["review"] = "launched";
    line["app"] = Application::identifier();
    if (std::optional<std::string> failure = AtomicFile::Append(path, line.dump() + "\n")) {
        answer->failed = true;
        answer->error = "could not record the review in " + path + ": " + *failure;
    }
    return answer;
}

} // namespace engine
