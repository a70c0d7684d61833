#pragma once
// Skeleton data as loaded from one skeleton file: its armatures with bones, slots and animations.
// Lengths are already in world units (file pixels times the load scale), angles in degrees
// counter-clockwise, times in seconds. The file format is described in ArmatureFactory.h.

#include "engine/anim/KeyframeEase.h"
#include "engine/core/Color.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct BoneData {
    std::string name;
    /// Index of the parent bone, or -1 for a bone on the armature's own object. Parents come first.
    int parent = -1;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

struct SlotData {
    std::string name;
    int bone = 0;
    /// Part name in the texture atlas; empty for a slot that shows nothing.
    std::string part;
    /// Place of the part on its bone.
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    Color color;
    bool visible = true;
};

/// One key of a two-value timeline: translation offset, scale factor, or rotation (x only).
struct TransformKey {
    float time = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    /// How the value moves from this key to the next.
    KeyframeEase ease = KeyframeEase::Linear;
};

struct ColorKey {
    float time = 0.0f;
    Color color;
    KeyframeEase ease = KeyframeEase::Linear;
};

struct VisibleKey {
    float time = 0.0f;
    bool visible = true;
};

/// Keys of one bone, relative to its rest pose: translation added, rotation added, scale multiplied.
struct BoneTimeline {
    int bone = 0;
    std::vector<TransformKey> translate;
    std::vector<TransformKey> rotate;
    std::vector<TransformKey> scale;
};

/// Keys of one slot: colour multiplied with the slot's own colour, visibility held from key to key.
struct SlotTimeline {
    int slot = 0;
    std::vector<ColorKey> color;
    std::vector<VisibleKey> visible;
};

struct FrameEventData {
    float time = 0.0f;
    std::string name;
};

struct AnimationData {
    std::string name;
    /// Seconds of one loop.
    float duration = 0.0f;
    /// Loops of a play asked with the count -1: 0 loops for ever.
    int playTimes = 1;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    /// Sorted by time.
    std::vector<FrameEventData> events;
};

struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones;
    /// In draw order, back to front.
    std::vector<SlotData> slots;
    std::vector<AnimationData> animations;
    /// The animations' names in file order.
    std::vector<std::string> animationNames;

    const AnimationData* FindAnimation(std::string_view animationName) const;
    int FindBone(std::string_view boneName) const;
    int FindSlot(std::string_view slotName) const;
};

struct SkeletonData {
    /// Resource path it was loaded from.
    std::string path;
    std::string name;
    /// Name of the texture atlas its parts come from.
    std::string atlasName;
    float scale = 1.0f;
    std::vector<ArmatureData> armatures;

    const ArmatureData* FindArmature(std::string_view armatureName) const;
};

} // namespace engine
