/*
 * Writes a catalogue file and a small picture before each test and registers builders for two
 * template paths, so that lookups by key succeed or fail in known ways. The constants repeat the
 * catalogue's keys and have to match them exactly.
 */
#pragma once
// Addressable content of the test's own for the loader, pool and sprite tests: a catalogue with two
// templates, a sprite and entries whose resources are missing.

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "tests/frame/TouchTestFixture.h"

#include <string>

namespace game::touch_testing {

class AddressableContentTest : public TouchTest {
protected:
    static constexpr const char* MARK = "Hit/TestMark.prefab";
    static constexpr const char* ENEMY = "Enemies/TestEnemy";
    static constexpr const char* HEART = "UI/TestHeart";
    // Listed in the catalogue, but no builder is registered for its path, TouchTest/None.
    static constexpr const char* UNREGISTERED = "Hit/Unregistered.prefab";
    // Listed as a sprite, but SetUp writes no picture for it.
    static constexpr const char* GONE_SPRITE = "UI/GoneHeart";
    // Shares the path of MARK, which has a builder, so the absent label is the only difference
    // that matters.
    static constexpr const char* UNLABELLED = "Hidden/NoLabel.prefab";

    void SetUp() override {
        TouchTest::SetUp();
        WriteContent("AddressablesCatalog.json", R"({
          "locations": [
            {"key": "Hit/TestMark.prefab", "kind": "Template", "path": "TouchTest/Mark", "labels": ["loadedWithLocationKey"]},
            {"key": "Enemies/TestEnemy", "kind": "Template", "path": "TouchTest/Enemy", "labels": ["loadedWithLocationKey"]},
            {"key": "UI/TestHeart", "kind": "Sprite", "labels": ["loadedWithLocationKey"]},
            {"key": "Hit/Unregistered.prefab", "kind": "Template", "path": "TouchTest/None", "labels": ["loadedWithLocationKey"]},
            {"key": "UI/GoneHeart", "kind": "Sprite", "labels": ["loadedWithLocationKey"]},
            {"key": "Hidden/NoLabel.prefab", "kind": "Template", "path": "TouchTest/Mark"}
          ]
        })");
        WriteContent("UI/TestHeart.svg",
                     R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"/>)");
        for (const char* path : {"TouchTest/Mark", "TouchTest/Enemy"}) {
            // The path is captured by value; it points to a string literal and stays valid after
            // the loop and SetUp have ended.
            engine::Templates::Instance().Register(path, [path](engine::Transform* parent) {
                engine::GameObject* root = engine::GameObject::Create(path, parent);
                // Away from the origin, so a test can tell a kept template position from a reset
                // one.
                root->transform().SetLocalPosition({5.0f, 5.0f, 0.0f});
                return root;
            });
        }
    }
};

} // namespace game::touch_testing
