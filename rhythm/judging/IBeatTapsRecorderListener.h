#pragma once
// Hears each tap the recorder notices while it is recording, in the frame of the tap.

namespace game {

class IBeatTapsRecorderListener {
public:
    virtual ~IBeatTapsRecorderListener() = default;
    virtual void OnTapRecorded() = 0;
};

} // namespace game
