#pragma once
// The store's in-app review: a request for a review flow, then the launch of that flow. Both answer
// later; the caller polls the returned answer on the main thread. The desktop stand-in
// (DesktopReviewService) records each launch in a file of the data folder.

#include <memory>
#include <string>

namespace engine {

class ReviewService {
public:
    /// An answer still to come while not `done`; filled on the main thread.
    struct Answer {
        bool done = false;
        bool failed = false;
        /// What went wrong, when failed.
        std::string error;
    };

    virtual ~ReviewService() = default;

    virtual std::shared_ptr<const Answer> RequestReviewFlow() = 0;
    /// Launches the flow that a successful request answered.
    virtual std::shared_ptr<const Answer> LaunchReviewFlow() = 0;

    /// The run's service: the one given to SetInstance, else a desktop stand-in made on first use.
    static ReviewService& Instance();
    /// Replaces the run's service (none puts the stand-in back). Not owned.
    static void SetInstance(ReviewService* service);
};

} // namespace engine
