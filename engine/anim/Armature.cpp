/*
 * Turns keyframe data into local transforms of bone objects and colours of slot sprites, and
 * reports playback moments to listeners. Bind must come first, because it sizes the pose buffers
 * that ApplyPose writes. Play picks the animation and resets the clock, then OnUpdate moves the
 * fade and calls Advance, which walks time_ through loop ends, raises events and calls ApplyPose.
 * ApplyPose records what it showed, and a later Play copies that as the start of its fade. Play
 * and Stop change generation_, which Advance compares after raising an event to learn whether a
 * listener replaced the play.
 */
#include "engine/anim/Armature.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr const char* TAG = "Armature";
// Frame sums of 1/60 s land a hair before or after a key time; this much counts as reaching it.
constexpr float END_TOLERANCE = 1e-5f;
// A huge time scale on a short loop must not stall a frame; later loop ends of that frame are skipped.
constexpr int MAX_LOOP_ENDS_PER_UPDATE = 64;
// Indexed by Armature::EventKind.
constexpr std::string_view EVENT_TYPES[] = {ArmatureEvent::START, ArmatureEvent::COMPLETE,
                                            ArmatureEvent::LOOP_COMPLETE, ArmatureEvent::FRAME_EVENT};

template <class Key> size_t KeyBefore(const std::vector<Key>& keys, float t) {
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

// Value of a two-value timeline at time t; before the first key its value, after the last its value.
void Sample(const std::vector<TransformKey>& keys, float t, float& x, float& y) {
    // The ease belongs to the key being left. With a linear ease, x = 0 at 0 s and x = 10 at 0.5 s
    // give x = 5 at 0.25 s.
    size_t i = KeyBefore(keys, t);
    const TransformKey& a = keys[i];
    if (i + 1 >= keys.size() || t <= a.time) {
        x = a.x;
        y = a.y;
        return;
    }
    const TransformKey& b = keys[i + 1];
    float span = b.time - a.time;
    float w = span > 0.0f ? EvaluateKeyframeEase(a.ease, (t - a.time) / span) : 1.0f;
    x = a.x + (b.x - a.x) * w;
    y = a.y + (b.y - a.y) * w;
}

Color Sample(const std::vector<ColorKey>& keys, float t) {
    size_t i = KeyBefore(keys, t);
    const ColorKey& a = keys[i];
    if (i + 1 >= keys.size() || t <= a.time)
        return a.color;
    const ColorKey& b = keys[i + 1];
    float span = b.time - a.time;
    float w = span > 0.0f ? EvaluateKeyframeEase(a.ease, (t - a.time) / span) : 1.0f;
    return Color::Lerp(a.color, b.color, w);
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

float Lerp(float a, float b, float w) {
    return a + (b - a) * w;
}

// Turns blend the short way round.
float LerpDegrees(float a, float b, float w) {
    // The remainder lies in -180 to 180. From 350 to 10 the difference of -340 becomes 20, so half
    // way is 360 and not 180. The result is not wrapped back into one turn.
    const float d = std::remainder(b - a, 360.0f);
    return a + d * w;
}

} // namespace

// Objects and slots must stand in the order of data's bones and slots, because one index is used
// for both. data is kept as a plain pointer, so it must live as long as the skeleton held here.
void Armature::Bind(std::shared_ptr<const SkeletonData> skeleton, const ArmatureData& data,
                    std::vector<GameObject*> bones, std::vector<Slot> slots) {
    skeleton_ = std::move(skeleton);
    data_ = &data;
    bones_.assign(bones.begin(), bones.end());
    slots_ = std::move(slots);
    // The buffers need their sizes before ApplyPose below, which writes one entry per bone and
    // slot without growing them.
    bonePoses_.assign(bones_.size(), BonePose{});
    slotColors_.assign(slots_.size(), Color{});
    fadeFromBones_.assign(bones_.size(), BonePose{});
    fadeFromColors_.assign(slots_.size(), Color{});
    ApplySlotPlacement();
    // An order set before Bind reached no renderer, as there were no slots yet, so the stored one
    // is handed out now.
    SetSortingOrder(sortingOrder_);
    ApplyPose();
}

bool Armature::HasAnimation(std::string_view animationName) const {
    return data_ != nullptr && data_->FindAnimation(animationName) != nullptr;
}

// Returns a reference, so before Bind it needs a lasting empty list to refer to.
const std::vector<std::string>& Armature::animationNames() const {
    static const std::vector<std::string> NONE;
    return data_ != nullptr ? data_->animationNames : NONE;
}

void Armature::Play(std::string_view animationName, int playTimes) {
    AnimationConfig config;
    config.animation = std::string(animationName);
    config.playTimes = playTimes;
    Play(config);
}

// Nothing is touched until the animation is found, so a wrong name leaves the running play and its
// fade alone. Playing the current animation again restarts it.
void Armature::Play(const AnimationConfig& config) {
    const AnimationData* anim = data_ != nullptr ? data_->FindAnimation(config.animation) : nullptr;
    if (anim == nullptr) {
        Log::Warning(TAG, "armature \"" + (data_ != nullptr ? data_->name : std::string()) +
                              "\" has no animation \"" + config.animation + "\"; nothing played");
        return;
    }
    // The pose on screen now is where the fade starts (a fade in progress included).
    fading_ = animation_ != nullptr && (config.fadeInTime > 0.0f || config.fadeOutTime > 0.0f);
    if (fading_) {
        // bonePoses_ holds the blended values last shown, not the raw ones of the old animation,
        // so interrupting a fade causes no jump.
        fadeFromBones_ = bonePoses_;
        fadeFromColors_ = slotColors_;
        fadeInTime_ = std::max(0.0f, config.fadeInTime);
        fadeOutTime_ = std::max(0.0f, config.fadeOutTime);
        fadeTime_ = 0.0f;
    }
    animation_ = anim;
    lastAnimationName_ = anim->name;
    // A negative count takes the authored one and 0 is kept, which Advance treats as endless.
    playTimes_ = config.playTimes < 0 ? anim->playTimes : config.playTimes;
    playTimeScale_ = config.timeScale < 0.0f ? 0.0f : config.timeScale;
    time_ = std::clamp(config.position, 0.0f, anim->duration);
    loopsDone_ = 0;
    playing_ = true;
    completed_ = false;
    // The start event waits for the next Advance, so a listener added right after Play still hears
    // it.
    startPending_ = true;
    ++generation_;
    ApplyPose();
}

// Clearing startPending_ means a play stopped before its first update raises no start event. The
// new generation makes an Advance that is on the stack return after the current callback.
void Armature::Stop() {
    playing_ = false;
    startPending_ = false;
    ++generation_;
}

// The fade runs on the armature's time scale but not on the play's own, and goes on after the last
// loop has ended. The final ApplyPose is needed because Advance may not have run or may have
// returned before posing.
void Armature::OnUpdate() {
    const float passed = Time::deltaTime() * timeScale_;
    const bool fading = fading_;
    if (fading)
        fadeTime_ += passed;
    if (playing_)
        Advance(passed);
    if (!fading)
        return;
    // A play started by a listener during Advance has begun a fade of its own.
    if (fading_ && fadeTime_ >= std::max(fadeInTime_, fadeOutTime_))
        fading_ = false;
    ApplyPose();
}

// Normalises the two fades to one share. With a fade in of 0.2 s and a fade out of 0.4 s, at 0.1 s
// in is 0.5 and out is 0.75, so the weight is 0.5 / 1.25 = 0.4. Once out reaches 0 the new pose
// has full weight, even if its fade in is not over.
float Armature::FadeWeight() const {
    if (!fading_)
        return 1.0f;
    const bool fadesIn = fadeInTime_ > 0.0f, fadesOut = fadeOutTime_ > 0.0f;
    if (!fadesIn && !fadesOut)
        return 1.0f;
    // With one fade alone, the other pose takes what that fade leaves.
    float in = fadesIn ? std::min(1.0f, fadeTime_ / fadeInTime_) : 0.0f;
    float out = fadesOut ? std::max(0.0f, 1.0f - fadeTime_ / fadeOutTime_) : 1.0f - in;
    if (!fadesIn)
        in = 1.0f - out;
    return in + out > 0.0f ? in / (in + out) : 1.0f;
}

// Each Raise may run a listener that calls Play or Stop, which changes animation_, time_ and the
// counters. The generation is therefore compared after each one before any of them is used again.
void Armature::Advance(float passedTime) {
    const uint32_t generation = generation_;
    if (startPending_) {
        startPending_ = false;
        Raise(EventKind::Start);
        if (generation != generation_)
            return;
    }
    const float step = passedTime * playTimeScale_;
    // The start event above is raised even when no time passes. Written this way round, the test
    // also stops a step that is not a number.
    if (!(step > 0.0f))
        return;
    const float duration = animation_->duration;

    if (duration <= 0.0f) {
        // A pose, not a motion: one loop ends per update, so a count still takes its turns.
        if (!RaiseFrameEvents(0.0f, 0.0f, true, generation))
            return;
        ++loopsDone_;
        bool last = playTimes_ > 0 && loopsDone_ >= playTimes_;
        if (last) {
            playing_ = false;
            completed_ = true;
        }
        Raise(EventKind::LoopComplete);
        if (generation != generation_ || !last)
            return;
        Raise(EventKind::Complete);
        return;
    }

    // Each turn of the loop covers the rest of one pass. With a duration of 0.5, time_ 0.4 and a
    // step of 0.2, the first turn raises events from 0.4 to 0.5 and leaves 0.1, and the second
    // ends at time_ = 0.1.
    float remaining = step;
    int loopEnds = 0;
    while (true) {
        float end = time_ + remaining;
        if (end < duration - END_TOLERANCE) {
            if (!RaiseFrameEvents(time_, end, false, generation))
                return;
            time_ = end;
            break;
        }
        if (!RaiseFrameEvents(time_, duration, true, generation))
            return;
        // The end may lie a hair below the duration because of the tolerance, and then nothing is
        // left over instead of a negative rest.
        remaining = std::max(0.0f, end - duration);
        ++loopsDone_;
        if (playTimes_ > 0 && loopsDone_ >= playTimes_) {
            // The end state and last pose are set before listeners run, so one that starts a
            // fading play blends from the finished pose and its new values are not overwritten
            // here.
            time_ = duration;
            playing_ = false;
            completed_ = true;
            ApplyPose();
            Raise(EventKind::LoopComplete);
            if (generation != generation_)
                return;
            Raise(EventKind::Complete);
            return;
        }
        time_ = 0.0f;
        Raise(EventKind::LoopComplete);
        if (generation != generation_)
            return;
        // Past the limit only the part of a pass is kept: with a duration of 0.01, a rest of 0.365
        // becomes about 0.005. The skipped passes are not added to loopsDone_ either.
        if (++loopEnds >= MAX_LOOP_ENDS_PER_UPDATE && remaining >= duration)
            remaining = std::fmod(remaining, duration);
        if (remaining <= 0.0f)
            break;
    }
    ApplyPose();
}

// Events must be sorted by time, as the loop stops at the first one past the range. Leaving out
// the end keeps an event from firing twice: one exactly at `to` is raised by the next call, which
// starts there.
bool Armature::RaiseFrameEvents(float from, float to, bool includeEnd, uint32_t generation) {
    for (const FrameEventData& e : animation_->events) {
        if (e.time < from)
            continue;
        if (e.time > to || (!includeEnd && e.time >= to))
            break;
        Raise(EventKind::FrameEvent, e.name);
        if (generation != generation_)
            return false;
    }
    return true;
}

void Armature::Raise(EventKind kind, std::string_view name) {
    // The event carries views of names held in the animation data, not copies.
    ArmatureEvent event;
    event.type = EVENT_TYPES[static_cast<size_t>(kind)];
    event.animationName = animation_ != nullptr ? std::string_view(animation_->name) : std::string_view();
    event.name = name;
    event.armature = this;

    listeners_.Dispatch(event, static_cast<int>(kind));
}

// Computes the whole pose from time_ and the fade weight, starting at the rest pose each time, so
// repeated calls at the same time give the same result and nothing builds up.
void Armature::ApplyPose() {
    if (data_ == nullptr)
        return;
    const float sign = flipX_ ? -1.0f : 1.0f;
    const float t = time_;
    const float w = FadeWeight();

    // Bones without a timeline in this animation take their rest pose.
    const std::vector<BoneTimeline>* timelines = animation_ != nullptr ? &animation_->bones : nullptr;
    for (size_t i = 0; i < bones_.size(); ++i) {
        GameObject* object = bones_[i].Get();
        const BoneData& rest = data_->bones[i];
        float x = rest.x, y = rest.y, rotation = rest.rotation, sx = rest.scaleX, sy = rest.scaleY;
        if (timelines != nullptr) {
            for (const BoneTimeline& tl : *timelines) {
                if (tl.bone != static_cast<int>(i))
                    continue;
                // Keys are relative to the rest pose: moves and turns are added, scales
                // multiplied. A rest x of 10 with a key of 3 gives 13, and a rest scale of 2 with
                // a key of 1.5 gives 3. A turn uses the first value only.
                float u = 0.0f, v = 0.0f;
                if (!tl.translate.empty()) {
                    Sample(tl.translate, t, u, v);
                    x += u;
                    y += v;
                }
                if (!tl.rotate.empty()) {
                    Sample(tl.rotate, t, u, v);
                    rotation += u;
                }
                if (!tl.scale.empty()) {
                    Sample(tl.scale, t, u, v);
                    sx *= u;
                    sy *= v;
                }
            }
        }
        // Poses are stored before mirroring, so a flip during a fade blends values of the same
        // kind. They are stored even when the bone's object is gone.
        BonePose& pose = bonePoses_[i];
        if (w < 1.0f) {
            const BonePose& from = fadeFromBones_[i];
            pose = {Lerp(from.x, x, w), Lerp(from.y, y, w), LerpDegrees(from.rotation, rotation, w),
                    Lerp(from.scaleX, sx, w), Lerp(from.scaleY, sy, w)};
        } else {
            pose = {x, y, rotation, sx, sy};
        }
        if (object == nullptr)
            continue;
        // Mirroring about the origin: x and turns change sign, scales stay (the sprites flip).
        Transform& tr = object->transform();
        tr.SetLocalPosition({pose.x * sign, pose.y, 0.0f});
        tr.SetLocalEulerAngles({0.0f, 0.0f, pose.rotation * sign});
        tr.SetLocalScale({pose.scaleX, pose.scaleY, 1.0f});
    }

    const std::vector<SlotTimeline>* slotTimelines = animation_ != nullptr ? &animation_->slots : nullptr;
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        SpriteRenderer* renderer = slot.renderer.Get();
        if (renderer == nullptr)
            continue;
        const SlotData& rest = data_->slots[i];
        Color color = rest.color;
        bool visible = rest.visible;
        if (slotTimelines != nullptr) {
            for (const SlotTimeline& tl : *slotTimelines) {
                if (tl.slot != static_cast<int>(i))
                    continue;
                if (!tl.color.empty())
                    color = Multiply(color, Sample(tl.color, t));
                // Visibility takes the last key reached and is never blended.
                if (!tl.visible.empty())
                    visible = tl.visible[KeyBefore(tl.visible, t)].visible;
            }
        }
        if (w < 1.0f)
            color = Color::Lerp(fadeFromColors_[i], color, w);
        slotColors_[i] = color;
        renderer->SetColor(color);
        bool show = visible && slot.hasPart;
        // The renderer is switched only when the result changes, so slot.shown has to match its
        // enabled state from the start.
        if (show != slot.shown) {
            slot.shown = show;
            renderer->SetEnabled(show);
        }
    }
}

// Slot offsets are not animated, so they are set only at Bind and on a flip. Place and turn change
// sign and the sprite flips itself: x = 3 at 30 degrees becomes -3 at -30.
void Armature::ApplySlotPlacement() {
    const float sign = flipX_ ? -1.0f : 1.0f;
    for (Slot& slot : slots_) {
        if (GameObject* object = slot.object.Get()) {
            object->transform().SetLocalPosition({slot.x * sign, slot.y, 0.0f});
            object->transform().SetLocalEulerAngles({0.0f, 0.0f, slot.rotation * sign});
        }
        if (SpriteRenderer* renderer = slot.renderer.Get())
            renderer->SetFlipX(flipX_);
    }
}

void Armature::SetFlipX(bool flip) {
    if (flip == flipX_)
        return;
    flipX_ = flip;
    ApplySlotPlacement();
    // Bones carry the mirror sign too, and a stopped armature would not get it from an update.
    ApplyPose();
}

void Armature::SetSortingOrder(int order) {
    sortingOrder_ = order;
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (SpriteRenderer* renderer = slots_[i].renderer.Get()) {
            renderer->SetSortingOrder(order);
            // The slot index settles the order among sprites that share one sorting order, so
            // later slots rank higher.
            renderer->SetSortingSubOrder(static_cast<int>(i));
        }
    }
}

void Armature::SetSortingLayerName(std::string layerName) {
    sortingLayerName_ = std::move(layerName);
    for (Slot& slot : slots_)
        if (SpriteRenderer* renderer = slot.renderer.Get())
            renderer->SetSortingLayerName(sortingLayerName_);
}

// Turns the type name into its EventKind number, the same one Raise dispatches under.
Armature::ListenerId Armature::AddListener(std::string_view type, EventCallback callback, bool once) {
    for (size_t k = 0; k < static_cast<size_t>(EventKind::Count); ++k) {
        if (EVENT_TYPES[k] != type)
            continue;
        return listeners_.Add(std::move(callback), static_cast<int>(k), once);
    }
    Log::Warning(TAG, "unknown armature event type \"" + std::string(type) + "\"; listener not added");
    return 0;
}

Armature::ListenerId Armature::AddEventListener(std::string_view type, EventCallback callback) {
    return AddListener(type, std::move(callback), false);
}

Armature::ListenerId Armature::AddEventListenerOnce(std::string_view type, EventCallback callback) {
    return AddListener(type, std::move(callback), true);
}

void Armature::RemoveEventListener(ListenerId id) {
    listeners_.Remove(id);
}

void Armature::RemoveAllEventListeners() {
    listeners_.RemoveAll();
}

// An unknown type answers false without a warning.
bool Armature::HasEventListener(std::string_view type) const {
    for (size_t k = 0; k < static_cast<size_t>(EventKind::Count); ++k)
        if (EVENT_TYPES[k] == type)
            return listeners_.Has(static_cast<int>(k));
    return false;
}

// The index found in the data also fits bones_ because Bind received the objects in data order.
// The result is null before Bind and for an unknown name.
GameObject* Armature::GetBone(std::string_view boneName) const {
    if (data_ == nullptr)
        return nullptr;
    int i = data_->FindBone(boneName);
    return i < 0 ? nullptr : bones_[static_cast<size_t>(i)].Get();
}

GameObject* Armature::GetSlot(std::string_view slotName) const {
    if (data_ == nullptr)
        return nullptr;
    int i = data_->FindSlot(slotName);
    return i < 0 ? nullptr : slots_[static_cast<size_t>(i)].object.Get();
}

SpriteRenderer* Armature::GetSlotRenderer(std::string_view slotName) const {
    if (data_ == nullptr)
        return nullptr;
    int i = data_->FindSlot(slotName);
    return i < 0 ? nullptr : slots_[static_cast<size_t>(i)].renderer.Get();
}

} // namespace engine
