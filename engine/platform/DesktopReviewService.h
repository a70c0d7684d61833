#pragma once
// The desktop stand-in of the store's in-app review: a request is answered at once; a launch
// appends one line ({"review": "launched", "app": <application identifier>}) to REVIEWS_FILE in
// the data folder and is answered at once, or fails when that line cannot be written.

#include "engine/platform/ReviewService.h"

namespace engine {

class DesktopReviewService : public ReviewService {
public:
    static constexpr const char* REVIEWS_FILE = "storeReviews.jsonl";

    std::shared_ptr<const Answer> RequestReviewFlow() override;
    std::shared_ptr<const Answer> LaunchReviewFlow() override;

    static std::string ReviewsFilePath();
};

} // namespace engine
