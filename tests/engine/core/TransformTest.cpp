/*
 * Checks that a transform's local and world coordinates convert into one another, and that the
 * seeded random generator repeats its sequence. The transform tests build an Engine first, then
 * make objects through GameObject::Create and read the results back through their transforms.
 * Random is tested on free-standing instances and needs no engine.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(TransformTest, WorldPositionThroughParentRotationAndScale) {
    Engine engine;
    GameObject* parent = GameObject::Create("p");
    parent->transform().SetLocalPosition({1, 2, 0});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("c", &parent->transform());
    // The parent's scale applies first, then its rotation, then its position: (1, 0) doubles to
    // (2, 0), turns 90 degrees to (0, 2) and lands at (1, 4).
    child->transform().SetLocalPosition({1, 0, 0});
    ExpectNear(child->transform().position(), {1, 4, 0});
    // The inverse runs backwards: (3, 2) less (1, 2) is (2, 0), turned back (0, -2), halved (0,
    // -1).
    child->transform().SetPosition({3, 2, 0});
    ExpectNear(child->transform().localPosition(), {0, -1, 0});
    ExpectNear(child->transform().InverseTransformPoint(child->transform().TransformPoint({0.5f, 0.25f, 0})),
               {0.5f, 0.25f, 0});
}

TEST(TransformTest, HalfTurnAboutYMirrors) {
    Engine engine;
    GameObject* go = GameObject::Create("m");
    go->transform().SetLocalEulerAngles({0, 180, 0});
    ExpectNear(go->transform().TransformPoint({1, 1, 0}), {-1, 1, 0});
}

TEST(TransformTest, SetParentKeepsWorldPosition) {
    Engine engine;
    GameObject* a = GameObject::Create("a");
    a->transform().SetLocalPosition({5, 0, 0});
    GameObject* b = GameObject::Create("b");
    b->transform().SetLocalPosition({1, 1, 0});
    // The world place stays (1, 1), so the local one becomes (1 - 5, 1).
    b->transform().SetParent(&a->transform());
    ExpectNear(b->transform().position(), {1, 1, 0});
    ExpectNear(b->transform().localPosition(), {-4, 1, 0});
    EXPECT_EQ(a->transform().Find("b"), &b->transform());
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHold) {
    Random a(7);
    Random b(7);
    for (int i = 0; i < 100; ++i) {
        // The upper bound is excluded for integers but allowed for floats.
        int x = a.Range(3, 9);
        EXPECT_EQ(x, b.Range(3, 9));
        EXPECT_GE(x, 3);
        EXPECT_LT(x, 9);
        float f = a.Range(-1.0f, 1.0f);
        EXPECT_EQ(f, b.Range(-1.0f, 1.0f));
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    // An empty integer range gives back its lower bound.
    EXPECT_EQ(a.Range(4, 4), 4);
    Random c(8);
    Random d(7);
    bool differs = false;
    for (int i = 0; i < 10; ++i)
        differs |= c.NextUInt() != d.NextUInt();
    EXPECT_TRUE(differs);
}

} // namespace
} // namespace engine
