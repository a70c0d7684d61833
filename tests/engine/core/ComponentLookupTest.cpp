// Component lookups remember each dynamic type's cast: they must still find exactly what a plain
// dynamic_cast finds, through bases at any offset, for every object and in any order of asking.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct Listener {
    virtual ~Listener() = default;
    virtual int Heard() const = 0;
    double padding[3] = {1.0, 2.0, 3.0}; // keeps the Component base away from the object's start
};

class Plain : public Component {};

// Component is the second base: its address differs from the Listener's in the same object.
class Both : public Listener, public Component {
public:
    explicit Both(int id) : id_(id) {}
    int Heard() const override { return id_; }

private:
    int id_;
};

class Derived : public Both {
public:
    using Both::Both;
};

TEST(ComponentLookupTest, EveryLookupFindsWhatADynamicCastFinds) {
    Engine engine;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->AddComponent<Plain>();
    Both* first = a->AddComponent<Both>(1);
    Derived* second = b->AddComponent<Derived>(2);
    Plain* plainOfB = b->AddComponent<Plain>();

    // Asked several times, so that later answers come from what the first ones remembered.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Listener* heardA = a->GetComponent<Listener>();
        ASSERT_NE(heardA, nullptr);
        EXPECT_EQ(heardA, static_cast<Listener*>(first));
        EXPECT_EQ(heardA->Heard(), 1);
        Listener* heardB = b->GetComponent<Listener>();
        ASSERT_NE(heardB, nullptr);
        EXPECT_EQ(heardB, static_cast<Listener*>(second));
        EXPECT_EQ(heardB->Heard(), 2);
        EXPECT_EQ(a->GetComponent<Both>(), first);
        EXPECT_EQ(b->GetComponent<Both>(), second);
        EXPECT_EQ(a->GetComponent<Derived>(), nullptr);
        EXPECT_EQ(b->GetComponent<Derived>(), second);
        EXPECT_EQ(b->GetComponent<Plain>(), plainOfB);
        EXPECT_EQ(a->GetComponents<Listener>().size(), 1u);
        EXPECT_EQ(b->GetComponents<Component>().size(), 2u);
    }
}

} // namespace
} // namespace engine
