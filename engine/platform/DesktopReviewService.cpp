#include "engine/platform/DesktopReviewService.h"

#include "engine/core/Application.h"

#include <filesystem>
#include <fstream>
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
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    nlohmann::ordered_json line;
    line["review"] = "launched";
    line["app"] = Application::identifier();
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out)
        out << line.dump() << '\n';
    if (!out) {
        answer->failed = true;
        answer->error = "could not record the review in " + path;
    }
    return answer;
}

} // namespace engine
