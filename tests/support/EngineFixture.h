#pragma once
// The shared engine fixture: a TestEngine started in SetUp with the systems the fixture asks for, and
// stopped in TearDown, before anything the fixture set up around it (a log capture, a temporary
// folder) is put back. Folder fixtures derive from it and keep only what is particular to them:
//
//   class TouchTest : public EngineFixture {
//   protected:
//       TouchTest() : EngineFixture({.input = true, .physics = true}) {}
//   };

#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace game::testing {

class EngineFixture : public ::testing::Test, public TestEngine {
protected:
    explicit EngineFixture(Systems chosen = {}, engine::EngineSettings engineSettings = {})
        : TestEngine(NotStarted{}) {
        systems = chosen;
        settings = engineSettings;
    }

    void SetUp() override { Start(); }
    void TearDown() override { Stop(); }
};

} // namespace game::testing
