/*
 * Builds tweens from typed accessors or transforms by packing floats, vectors and colours into
 * Tweener's four-float Value. A builder first asks for the TweenRunner, then makes the Tweener and
 * registers it; transform builders finish by linking it to the transform's GameObject.
 * Caller-supplied functions go through Get and Set, which tolerate empty ones, while the transform
 * lerps use Direct, which calls its lambdas without a check. Those lambdas hold a raw Transform
 * pointer, so the link to the object is what ends the tween before the pointer goes stale.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/PoolAllocator.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

namespace {

using Value = Tweener::Value;

// Unused places are filled with 0; the size given to the Tweener says how many count. The
// overloads let one name pack each supported type.
Value Of(float f) {
    return Value{{f, 0.0f, 0.0f, 0.0f}};
}
Value Of(Vec2 v) {
    return Value{{v.x, v.y, 0.0f, 0.0f}};
}
Value Of(Vec3 v) {
    return Value{{v.x, v.y, v.z, 0.0f}};
}
Value Of(Color c) {
    return Value{{c.r, c.g, c.b, c.a}};
}
Vec2 AsVec2(const Value& v) {
    return {v.v[0], v.v[1]};
}
Vec3 AsVec3(const Value& v) {
    return {v.v[0], v.v[1], v.v[2]};
}
// All four places are used, so a colour tween moves its alpha along with red, green and blue.
Color AsColor(const Value& v) {
    return {v.v[0], v.v[1], v.v[2], v.v[3]};
}

// Calling an empty std::function throws, so a missing getter reads as 0 and the tween starts from
// there. The vector and colour overloads fall back to a default-built value in the same way.
Tweener::Getter Get(std::function<float()> g) {
    return [g = std::move(g)] { return Of(g ? g() : 0.0f); };
}
Tweener::Getter Get(std::function<Vec2()> g) {
    return [g = std::move(g)] { return Of(g ? g() : Vec2{}); };
}
Tweener::Getter Get(std::function<Vec3()> g) {
    return [g = std::move(g)] { return Of(g ? g() : Vec3{}); };
}
Tweener::Getter Get(std::function<Color()> g) {
    return [g = std::move(g)] { return Of(g ? g() : Color{}); };
}
// The wrapper itself is never empty, so Tweener's own null check can't notice a missing setter;
// the test has to be made in here. Without it the first step would throw std::bad_function_call.
Tweener::Setter Set(std::function<void(float)> s) {
    return [s = std::move(s)](const Value& v) {
        if (s)
            s(v.v[0]);
    };
}
Tweener::Setter Set(std::function<void(Vec2)> s) {
    return [s = std::move(s)](const Value& v) {
        if (s)
            s(AsVec2(v));
    };
}
Tweener::Setter Set(std::function<void(Vec3)> s) {
    return [s = std::move(s)](const Value& v) {
        if (s)
            s(AsVec3(v));
    };
}
Tweener::Setter Set(std::function<void(Color)> s) {
    return [s = std::move(s)](const Value& v) {
        if (s)
            s(AsColor(v));
    };
}

// The inverse of Of for a type known at compile time. Any type other than float, Vec2 and Vec3 is
// treated as a Color.
template <class T> T As(const Value& v) {
    if constexpr (std::is_same_v<T, float>)
        return v.v[0];
    else if constexpr (std::is_same_v<T, Vec2>)
        return AsVec2(v);
    else if constexpr (std::is_same_v<T, Vec3>)
        return AsVec3(v);
    else
        return AsColor(v);
}

// The target is the GameObject, not the Transform, so that is the pointer to hand to Kill for
// these tweens. The tween is already registered when it gets here.
std::shared_ptr<Tweener> Linked(std::shared_ptr<Tweener> tween, Transform& transform) {
    tween->SetTarget(&transform.gameObject());
    return tween;
}

} // namespace

// The tween is passed on as an lvalue, so the same pointer can still be returned for chaining.
std::shared_ptr<Tweener> Tweens::Register(std::shared_ptr<Tweener> tween) {
    TweenRunner::Instance().Add(tween);
    return tween;
}

// T is deduced from `end` and fixes both the float count and what the setter receives: a float end
// such as MoveX's gives size 1, a Vec3 end size 3. The getter must return something Of can pack
// into the same places. Both callables are copied into the tween, so they should capture pointers
// by value and nothing from the builder's stack.
template <class T, class G, class S>
std::shared_ptr<Tweener> Tweens::Direct(G getter, S setter, T end, float duration) {
    TweenRunner::Instance();
    constexpr int size = std::is_same_v<T, float>  ? 1
                         : std::is_same_v<T, Vec2> ? 2
                         : std::is_same_v<T, Vec3> ? 3
                                                   : 4;
    return Register(Tweener::MakeLerp(
        size, [getter] { return Of(getter()); }, [setter](const Value& v) { setter(As<T>(v)); }, Of(end),
        duration));
}

std::shared_ptr<Tweener> Tweens::To(std::function<float()> getter, std::function<void(float)> setter,
                                    float end, float duration) {
    TweenRunner::Instance(); // fail before anything is made
    return Register(Tweener::MakeLerp(1, Get(std::move(getter)), Set(std::move(setter)), Of(end), duration));
}

std::shared_ptr<Tweener> Tweens::To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
                                    float duration) {
    TweenRunner::Instance();
    return Register(Tweener::MakeLerp(2, Get(std::move(getter)), Set(std::move(setter)), Of(end), duration));
}

std::shared_ptr<Tweener> Tweens::To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
                                    float duration) {
    TweenRunner::Instance();
    return Register(Tweener::MakeLerp(3, Get(std::move(getter)), Set(std::move(setter)), Of(end), duration));
}

std::shared_ptr<Tweener> Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter,
                                    Color end, float duration) {
    TweenRunner::Instance();
    return Register(Tweener::MakeLerp(4, Get(std::move(getter)), Set(std::move(setter)), Of(end), duration));
}

std::shared_ptr<Tweener> Tweens::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter,
                                         float alpha, float duration) {
    TweenRunner::Instance();
    // Both lambdas need the getter, one for the starting alpha and one for the current colour, so
    // they share a single copy.
    auto get = std::make_shared<std::function<Color()>>(std::move(getter));
    auto set = std::move(setter);
    return Register(Tweener::MakeLerp(
        1, [get] { return Of(*get ? (*get)().a : 0.0f); },
        [get, set = std::move(set)](const Value& v) {
            // Without a getter there is no red, green or blue to write back, so the step is
            // skipped instead of setting a made-up colour.
            if (!*get || !set)
                return;
            // Reading the colour afresh lets another tween or script change red, green and blue
            // during the fade; a colour kept from the start would undo that at every step.
            Color c = (*get)();
            c.a = v.v[0];
            set(c);
        },
        Of(alpha), duration));
}

std::shared_ptr<Tweener> Tweens::Float(float from, float to, float duration,
                                       std::function<void(float)> setter) {
    TweenRunner::Instance();
    // The getter returns the constant `from`, so the usual start-up works without a real value
    // behind it. Setting it relative adds `to` to `from`: 2 and 3 end at 5. Speed-based, 0 to 10
    // at speed 5 takes 2 seconds.
    return Register(Tweener::MakeLerp(
        1, [from] { return Of(from); }, Set(std::move(setter)), Of(to), duration));
}

std::shared_ptr<Tweener> Tweens::Punch(std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                                       Vec2 punch, float duration, int vibrato, float elasticity) {
    TweenRunner::Instance();
    // `punch` is the offset at the peak of the first swing, per axis, not an end value: punching
    // (1, 1) by (0, 2) peaks at (1, 3) and settles on (1, 1).
    return Register(Tweener::MakePunch(2, Get(std::move(getter)), Set(std::move(setter)), Of(punch), duration,
                                       vibrato, elasticity));
}

std::shared_ptr<Tweener> Tweens::Punch(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                                       Vec3 punch, float duration, int vibrato, float elasticity) {
    TweenRunner::Instance();
    return Register(Tweener::MakePunch(3, Get(std::move(getter)), Set(std::move(setter)), Of(punch), duration,
                                       vibrato, elasticity));
}

// Sets the whole world position at each step, so changes made to any axis by other code are
// overwritten while it runs. Use MoveX or MoveY to leave the other axes free.
std::shared_ptr<Tweener> Tweens::Move(Transform& transform, Vec3 end, float duration) {
    Transform* t = &transform;
    return Linked(Direct([t] { return t->position(); }, [t](Vec3 p) { t->SetPosition(p); }, end, duration),
                  transform);
}

// The end is in the parent's space, so the object still follows a parent that moves during the
// tween.
std::shared_ptr<Tweener> Tweens::MoveLocal(Transform& transform, Vec3 end, float duration) {
    Transform* t = &transform;
    return Linked(
        Direct([t] { return t->localPosition(); }, [t](Vec3 p) { t->SetLocalPosition(p); }, end, duration),
        transform);
}

std::shared_ptr<Tweener> Tweens::MoveX(Transform& transform, float x, float duration) {
    Transform* t = &transform;
    return Linked(Direct([t] { return t->position().x; },
                         [t](float v) {
                             // The position is read again at each step and only x replaced, so a
                             // MoveX and a MoveY can run on the same transform with their own
                             // eases and durations.
                             Vec3 p = t->position();
                             p.x = v;
                             t->SetPosition(p);
                         },
                         x, duration),
                  transform);
}

// The tweened value is y alone, so a speed-based duration counts only the vertical distance: from
// 1 to 4 at speed 6 takes 0.5 seconds.
std::shared_ptr<Tweener> Tweens::MoveY(Transform& transform, float y, float duration) {
    Transform* t = &transform;
    return Linked(Direct([t] { return t->position().y; },
                         [t](float v) {
                             Vec3 p = t->position();
                             p.y = v;
                             t->SetPosition(p);
                         },
                         y, duration),
                  transform);
}

std::shared_ptr<Tweener> Tweens::MoveLocalX(Transform& transform, float x, float duration) {
    Transform* t = &transform;
    return Linked(Direct([t] { return t->localPosition().x; },
                         [t](float v) {
                             // Read and write both use the local position; mixing in the world one
                             // would shift the object whenever its parent is away from the origin.
                             Vec3 p = t->localPosition();
                             p.x = v;
                             t->SetLocalPosition(p);
                         },
                         x, duration),
                  transform);
}

// Counterpart of MoveLocalX; the two touch different axes and can overlap.
std::shared_ptr<Tweener> Tweens::MoveLocalY(Transform& transform, float y, float duration) {
    Transform* t = &transform;
    return Linked(Direct([t] { return t->localPosition().y; },
                         [t](float v) {
                             Vec3 p = t->localPosition();
                             p.y = v;
                             t->SetLocalPosition(p);
                         },
                         y, duration),
                  transform);
}

// `end` is the final local scale, not a factor. With SetRelative it is added to the current scale:
// from 2, an end of 1 gives 3.
std::shared_ptr<Tweener> Tweens::Scale(Transform& transform, Vec3 end, float duration) {
    Transform* t = &transform;
    return Linked(
        Direct([t] { return t->localScale(); }, [t](Vec3 s) { t->SetLocalScale(s); }, end, duration),
        transform);
}

// Goes through the Vec3 overload, which does the registering and linking, so neither must be
// repeated here.
std::shared_ptr<Tweener> Tweens::Scale(Transform& transform, float uniform, float duration) {
    return Scale(transform, Vec3{uniform, uniform, uniform}, duration);
}

std::shared_ptr<Tweener> Tweens::ScaleX(Transform& transform, float x, float duration) {
    Transform* t = &transform;
    return Linked(Direct([t] { return t->localScale().x; },
                         [t](float v) {
                             // Keeps y and z as they are at this step, so a squash can pair this
                             // with a ScaleY that runs in the opposite direction.
                             Vec3 s = t->localScale();
                             s.x = v;
                             t->SetLocalScale(s);
                         },
                         x, duration),
                  transform);
}

// Only y counts towards a speed-based duration here.
std::shared_ptr<Tweener> Tweens::ScaleY(Transform& transform, float y, float duration) {
    Transform* t = &transform;
    return Linked(Direct([t] { return t->localScale().y; },
                         [t](float v) {
                             Vec3 s = t->localScale();
                             s.y = v;
                             t->SetLocalScale(s);
                         },
                         y, duration),
                  transform);
}

std::shared_ptr<Tweener> Tweens::RotateZ(Transform& transform, float degrees, float duration) {
    Transform* t = &transform;
    auto tween = Direct([t] { return t->eulerAngles().z; },
                        [t](float v) {
                            // The x and y angles are read back and written unchanged. The z
                            // written may lie outside 0 to 360, for instance 370 at the end of a
                            // turn from 350 to 10.
                            Vec3 e = t->eulerAngles();
                            e.z = v;
                            t->SetEulerAngles(e);
                        },
                        degrees, duration);
    // SetAngle has no effect once the tween has started, so it is set here, before the caller gets
    // the tween. Without it a turn from 350 to 10 would go 340 degrees backward.
    tween->SetAngle(true);
    return Linked(tween, transform);
}

// The short way round is worked out from the local z angle at the start, so a parent's rotation
// doesn't change the amount turned.
std::shared_ptr<Tweener> Tweens::LocalRotateZ(Transform& transform, float degrees, float duration) {
    Transform* t = &transform;
    auto tween = Direct([t] { return t->localEulerAngles().z; },
                        [t](float v) {
                            Vec3 e = t->localEulerAngles();
                            e.z = v;
                            t->SetLocalEulerAngles(e);
                        },
                        degrees, duration);
    tween->SetAngle(true);
    return Linked(tween, transform);
}

// Works on the local position, so a moving parent doesn't disturb the shake. The rest position is
// whatever is read at the start: a punch that begins while another has the object displaced
// settles on that displaced position.
std::shared_ptr<Tweener> Tweens::PunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato,
                                               float elasticity) {
    Transform* t = &transform;
    return Linked(Punch([t] { return t->localPosition(); }, [t](Vec3 p) { t->SetLocalPosition(p); }, punch,
                        duration, vibrato, elasticity),
                  transform);
}

// `punch` is added to the scale, not multiplied: from scale 1, a punch of 0.2 peaks at 1.2 and
// returns to 1.
std::shared_ptr<Tweener> Tweens::PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato,
                                            float elasticity) {
    Transform* t = &transform;
    return Linked(Punch([t] { return t->localScale(); }, [t](Vec3 s) { t->SetLocalScale(s); }, punch,
                        duration, vibrato, elasticity),
                  transform);
}

// Direct only makes lerps, so the path tween is built here from lambdas that already speak Value,
// with no Get or Set around them. The points are moved into the TweenPath; the starting position
// isn't among them, as it is read when the tween starts.
std::shared_ptr<Tweener> Tweens::Path(Transform& transform, std::vector<Vec3> points, float duration,
                                      int resolution) {
    TweenRunner::Instance();
    Transform* t = &transform;
    return Linked(Register(Tweener::MakePath([t] { return Of(t->position()); },
                                             [t](const Value& v) { t->SetPosition(AsVec3(v)); },
                                             TweenPath(std::move(points), resolution), duration)),
                  transform);
}

// The points are in the parent's space, so the whole path moves along with the parent.
std::shared_ptr<Tweener> Tweens::LocalPath(Transform& transform, std::vector<Vec3> points, float duration,
                                           int resolution) {
    TweenRunner::Instance();
    Transform* t = &transform;
    return Linked(Register(Tweener::MakePath([t] { return Of(t->localPosition()); },
                                             [t](const Value& v) { t->SetLocalPosition(AsVec3(v)); },
                                             TweenPath(std::move(points), resolution), duration)),
                  transform);
}

// The runner is fetched before the allocation, so a missing one throws with nothing made. The
// sequence is registered while still empty and the caller adds the children afterwards.
std::shared_ptr<Sequence> Tweens::NewSequence() {
    TweenRunner& runner = TweenRunner::Instance();
    auto sequence = std::allocate_shared<Sequence>(PoolAllocator<Sequence>{});
    runner.Add(sequence);
    return sequence;
}

// Needs a current TweenRunner just as the builders do, so it throws without one instead of
// returning 0.
int Tweens::KillAll(bool complete) {
    return TweenRunner::Instance().KillAll(complete);
}

// Transform builders store the GameObject as target, while ColorTo and Fade store the object they
// were given, if its type derives from Object. Tweens made by To, ToAlpha, Float or Punch have no
// target until the caller sets one.
int Tweens::Kill(const Object* target, bool complete) {
    return TweenRunner::Instance().Kill(target, complete);
}

size_t Tweens::ActiveCount() {
    return TweenRunner::Instance().ActiveCount();
}

} // namespace engine
