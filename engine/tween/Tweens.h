#pragma once
// Making tweens: values through a getter and a setter, transform moves, scales and turns, colour
// fades of anything with color()/SetColor(), punches, paths and sequences; and the global
// controls. Every builder hands the tween to the current engine's TweenRunner (std::logic_error
// when there is none) and returns it for chaining:
//   Tweens::MoveLocal(transform, {0, 1, 0}, 0.5f)->SetEase(Ease::OutBack)->SetDelay(0.2f)->OnComplete([] {});
// Transform and colour builders link the tween to the object, so it dies silently with it.

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweener.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class Transform;

class Tweens {
public:
    // Values through accessors: from the getter's value at the start to `end` in `duration` seconds.
    static std::shared_ptr<Tweener> To(std::function<float()> getter, std::function<void(float)> setter,
                                       float end, float duration);
    static std::shared_ptr<Tweener> To(std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                                       Vec2 end, float duration);
    static std::shared_ptr<Tweener> To(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                                       Vec3 end, float duration);
    static std::shared_ptr<Tweener> To(std::function<Color()> getter, std::function<void(Color)> setter,
                                       Color end, float duration);
    /// Only the alpha of a colour; red, green and blue are read anew at every step.
    static std::shared_ptr<Tweener> ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter,
                                            float alpha, float duration);
    /// From `from` to `to` through a setter alone (a volume, a pitch, any number).
    static std::shared_ptr<Tweener> Float(float from, float to, float duration,
                                          std::function<void(float)> setter);
    /// Out to the value + `punch` and back to it; see Tweener::MakePunch for vibrato and elasticity.
    static std::shared_ptr<Tweener> Punch(std::function<Vec2()> getter, std::function<void(Vec2)> setter,
                                          Vec2 punch, float duration, int vibrato = 10,
                                          float elasticity = 1.0f);
    static std::shared_ptr<Tweener> Punch(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                                          Vec3 punch, float duration, int vibrato = 10,
                                          float elasticity = 1.0f);

    // Transforms (world or local position; scale and the z angle in degrees).
    static std::shared_ptr<Tweener> Move(Transform& transform, Vec3 end, float duration);
    static std::shared_ptr<Tweener> MoveLocal(Transform& transform, Vec3 end, float duration);
    static std::shared_ptr<Tweener> MoveX(Transform& transform, float x, float duration);
    static std::shared_ptr<Tweener> MoveY(Transform& transform, float y, float duration);
    static std::shared_ptr<Tweener> MoveLocalX(Transform& transform, float x, float duration);
    static std::shared_ptr<Tweener> MoveLocalY(Transform& transform, float y, float duration);
    static std::shared_ptr<Tweener> Scale(Transform& transform, Vec3 end, float duration);
    static std::shared_ptr<Tweener> Scale(Transform& transform, float uniform, float duration);
    static std::shared_ptr<Tweener> ScaleX(Transform& transform, float x, float duration);
    static std::shared_ptr<Tweener> ScaleY(Transform& transform, float y, float duration);
    /// World z angle; an absolute end is reached the short way round, SetRelative turns by the amount.
    static std::shared_ptr<Tweener> RotateZ(Transform& transform, float degrees, float duration);
    static std::shared_ptr<Tweener> LocalRotateZ(Transform& transform, float degrees, float duration);
    static std::shared_ptr<Tweener> PunchPosition(Transform& transform, Vec3 punch, float duration,
                                                  int vibrato = 10, float elasticity = 1.0f);
    static std::shared_ptr<Tweener> PunchScale(Transform& transform, Vec3 punch, float duration,
                                               int vibrato = 10, float elasticity = 1.0f);
    /// Along a Catmull-Rom path from the world position through `points` (orientation unchanged).
    static std::shared_ptr<Tweener> Path(Transform& transform, std::vector<Vec3> points, float duration,
                                         int resolution = 10);
    static std::shared_ptr<Tweener> LocalPath(Transform& transform, std::vector<Vec3> points, float duration,
                                              int resolution = 10);

    /// The colour of anything with `Color color()` and `SetColor(Color)` (sprites, images, texts).
    template <class T> static std::shared_ptr<Tweener> ColorTo(T& target, Color end, float duration) {
        T* p = &target;
        auto t = To([p] { return p->color(); }, [p](Color c) { p->SetColor(c); }, end, duration);
        Link(*t, p);
        return t;
    }
    /// The alpha of anything with `Color color()` and `SetColor(Color)`.
    template <class T> static std::shared_ptr<Tweener> Fade(T& target, float alpha, float duration) {
        T* p = &target;
        auto t = ToAlpha([p] { return p->color(); }, [p](Color c) { p->SetColor(c); }, alpha, duration);
        Link(*t, p);
        return t;
    }

    /// An empty sequence, to fill before its first frame.
    static std::shared_ptr<Sequence> NewSequence();

    /// Kills every tween, completing each first when asked; returns how many.
    static int KillAll(bool complete = false);
    /// Kills every tween linked to the target; returns how many.
    static int Kill(const Object* target, bool complete = false);
    /// Live top-level tweens and sequences.
    static size_t ActiveCount();

private:
    template <class T> static void Link(Tweener& tween, T* target) {
        if constexpr (std::is_base_of_v<Object, T>)
            tween.SetTarget(target);
    }
    static std::shared_ptr<Tweener> Register(std::shared_ptr<Tweener> tween);
    /// A lerp that calls the getter and setter straight: no std::function around another.
    template <class T, class G, class S>
    static std::shared_ptr<Tweener> Direct(G getter, S setter, T end, float duration);
};

} // namespace engine
