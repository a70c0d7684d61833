#pragma once
// A skeletal animation on screen: the component on the object ArmatureFactory builds, with one child
// object per bone and, under the bones, one per slot carrying the part's SpriteRenderer.
// It plays one named animation at a time on game time (Time::deltaTime times its time scale, so it
// stands still while the game's time scale is 0) and tells listeners about starts, loop ends, play
// ends and named frame events. A play with a fade blends the bones' places, turns and scales and the
// slots' colours from the pose shown when it started into its own; visibility switches at once.
//
// Listeners may play, stop, add or remove listeners (themselves included) from inside a callback.
// A play or stop from inside a callback ends the current update at once: nothing more is raised
// for the play that was replaced, so a stop at a loop end raises no "complete".

#include "engine/anim/AnimationConfig.h"
#include "engine/anim/ArmatureEvent.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/ListenerList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class SpriteRenderer;

class Armature : public Component {
public:
    using EventCallback = std::function<void(const ArmatureEvent&)>;
    /// 0 is never a listener.
    using ListenerId = ListenerList<ArmatureEvent>::Id;

    /// Starts the named animation from its start: `playTimes` 0 loops for ever, -1 takes the
    /// authored count, n > 0 plays n loops. An unknown name logs a warning and changes nothing.
    void Play(std::string_view animationName, int playTimes = -1);
    void Play(const AnimationConfig& config);
    /// Stops where it is: the pose stays, no "complete" is raised.
    void Stop();
    /// True from a play until its last loop ends or it is stopped.
    bool IsPlaying() const { return playing_; }
    /// True once the last play ended after its last loop.
    bool IsCompleted() const { return completed_; }
    /// Name of the last animation played, kept after it ends; empty before the first play.
    const std::string& lastAnimationName() const { return lastAnimationName_; }
    /// Seconds into the current loop of the last play.
    float currentTime() const { return time_; }
    /// Loops of the last play finished so far.
    int currentLoopsDone() const { return loopsDone_; }

    bool HasAnimation(std::string_view animationName) const;
    /// In the order of the skeleton file.
    const std::vector<std::string>& animationNames() const;

    /// Rate of the whole armature, 1 is authored speed; negative values count as 0.
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    /// Mirrors the armature horizontally about its own origin.
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip);

    /// Every slot's SpriteRenderer takes this order, with the slot's draw index as sub-order.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string layerName);

    /// `type` is one of ArmatureEvent's types; frame events all arrive under "frameEvent" with their
    /// name in the event. An unknown type logs a warning and returns 0.
    ListenerId AddEventListener(std::string_view type, EventCallback callback);
    /// The listener removes itself before its first call.
    ListenerId AddEventListenerOnce(std::string_view type, EventCallback callback);
    /// Unknown or already removed ids are ignored.
    void RemoveEventListener(ListenerId id);
    void RemoveAllEventListeners();
    bool HasEventListener(std::string_view type) const;

    /// The armature's data; the name of the armature is also its object's name.
    const ArmatureData& data() const { return *data_; }
    /// A bone's or slot's object by name, or null.
    GameObject* GetBone(std::string_view boneName) const;
    GameObject* GetSlot(std::string_view slotName) const;
    SpriteRenderer* GetSlotRenderer(std::string_view slotName) const;

    void OnUpdate() override;

private:
    friend class ArmatureFactory;

    enum class EventKind : uint8_t { Start, Complete, LoopComplete, FrameEvent, Count };

    /// A bone's place, turn and scale before mirroring.
    struct BonePose {
        float x = 0.0f;
        float y = 0.0f;
        float rotation = 0.0f;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
    };

    struct Slot {
        Handle<GameObject> object;
        Handle<SpriteRenderer> renderer;
        /// Local place on the bone of the part's centre, before mirroring.
        float x = 0.0f;
        float y = 0.0f;
        float rotation = 0.0f;
        bool hasPart = false;
        bool shown = true;
    };

    /// Called once by the factory, with one object per bone and per slot in data order.
    void Bind(std::shared_ptr<const SkeletonData> skeleton, const ArmatureData& data,
              std::vector<GameObject*> bones, std::vector<Slot> slots);
    void Advance(float passedTime);
    /// Raises the frame events in [from, to), or [from, to] at a loop end; false when a listener
    /// played or stopped meanwhile.
    bool RaiseFrameEvents(float from, float to, bool includeEnd, uint32_t generation);
    void Raise(EventKind kind, std::string_view name = {});
    void ApplyPose();
    /// The share of the new pose in the blend now, 1 when no fade runs.
    float FadeWeight() const;
    void ApplySlotPlacement();
    ListenerId AddListener(std::string_view type, EventCallback callback, bool once);

    std::shared_ptr<const SkeletonData> skeleton_;
    const ArmatureData* data_ = nullptr;
    std::vector<Handle<GameObject>> bones_;
    std::vector<Slot> slots_;

    const AnimationData* animation_ = nullptr;
    std::string lastAnimationName_;
    float time_ = 0.0f;
    float playTimeScale_ = 1.0f;
    int playTimes_ = 1;
    int loopsDone_ = 0;
    bool playing_ = false;
    bool completed_ = false;
    bool startPending_ = false;
    /// Counts plays and stops, so an update notices when a listener replaced its play.
    uint32_t generation_ = 0;

    /// What ApplyPose last showed, and the pose a fade starts from; sized once at Bind.
    std::vector<BonePose> bonePoses_;
    std::vector<Color> slotColors_;
    std::vector<BonePose> fadeFromBones_;
    std::vector<Color> fadeFromColors_;
    float fadeInTime_ = 0.0f;
    float fadeOutTime_ = 0.0f;
    float fadeTime_ = 0.0f;
    bool fading_ = false;

    float timeScale_ = 1.0f;
    bool flipX_ = false;
    int sortingOrder_ = 0;
    std::string sortingLayerName_ = "Default";

    ListenerList<ArmatureEvent> listeners_;
};

} // namespace engine
