#pragma once
// Draws a run of commands as DrawList::Execute draws them one by one, with the commands the software
// renderer's pixels take straight (SoftwareQuads) held back and drawn together, their rows cut into
// bands drawn side by side. A command left to SDL first has those before it drawn, then is made at
// once, in its place. Every pixel gets the very values of the draws one by one.

#include "engine/render/RowBands.h"
#include "engine/render/SoftwareQuads.h"

#include <SDL.h>
#include <cstddef>
#include <vector>

namespace engine {

struct DrawCommand;

class DrawBatch {
public:
    /// `threads` counts the caller; with 1 each command is drawn when it is added.
    DrawBatch(SDL_Renderer* renderer, int threads);
    ~DrawBatch();
    DrawBatch(const DrawBatch&) = delete;
    DrawBatch& operator=(const DrawBatch&) = delete;

    void Add(const DrawCommand& command);
    /// Draws what is held back; needed before anything else draws into the frame or reads it.
    void Flush();

    int threads() const { return bands_.threads(); }

private:
    static void DrawBand(void* self, int fromRow, int toRow);

    SDL_Renderer* renderer_;
    RowBands bands_;
    std::vector<SoftwareQuads::Job> jobs_; // slots kept from frame to frame
    size_t held_ = 0;
    int top_ = 0;
    int bottom_ = 0;
};

} // namespace engine
