/*
 * Collects the commands that SoftwareQuads can plan and draws them together in bands of rows,
 * passing the others to SDL. Add fills a job slot and widens the range of rows, and Flush runs the
 * bands over that range, then releases the jobs. held_ counts the live jobs; slots past it are
 * kept for reuse.
 */
#include "engine/render/DrawBatch.h"

#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {

DrawBatch::DrawBatch(SDL_Renderer* renderer, int threads) : renderer_(renderer), bands_(threads) {}

DrawBatch::~DrawBatch() {
    Flush();
}

void DrawBatch::Add(const DrawCommand& command) {
    if (bands_.threads() <= 1) {
        DrawList::Execute(renderer_, command);
        return;
    }
    if (held_ == jobs_.size())
        jobs_.emplace_back();
    SoftwareQuads::Job& job = jobs_[held_];
    job = SoftwareQuads::Job{};
    if (!SoftwareQuads::Plan(renderer_, command, job)) {
        // The held jobs come earlier in the order, so they must be in the frame before this
        // command is drawn.
        Flush();
        DrawList::ExecuteWithSdl(renderer_, command);
        return;
    }
    // Only the rows inside its clip can change.
    const int top = std::max(job.top, job.clip.y);
    const int bottom = std::min(job.bottom, job.clip.y + job.clip.h);
    if (bottom <= top) {
        SoftwareQuads::Release(job);
        return;
    }
    // The first held job starts the range afresh, dropping the rows of the last flush.
    top_ = held_ == 0 ? top : std::min(top_, top);
    bottom_ = held_ == 0 ? bottom : std::max(bottom_, bottom);
    ++held_;
}

void DrawBatch::Flush() {
    if (held_ == 0)
        return;
    bands_.Run(top_, bottom_, &DrawBand, this);
    for (size_t i = 0; i < held_; ++i)
        SoftwareQuads::Release(jobs_[i]);
    held_ = 0;
}

void DrawBatch::DrawBand(void* self, int fromRow, int toRow) {
    const auto* batch = static_cast<const DrawBatch*>(self);
    // Within a band the jobs run in the order they were added, which keeps overlapping draws
    // right.
    for (size_t i = 0; i < batch->held_; ++i)
        SoftwareQuads::Run(batch->jobs_[i], fromRow, toRow);
}

} // namespace engine
