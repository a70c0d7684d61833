#pragma once
// A fresh engine with the game's bindings (the shared game fixture) over a temporary data folder, the
// store edition and the debug switch off, for the session and analytics tests; the desktop analytics
// stand-in records into the data folder.

#include "app/GameBindings.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/platform/DesktopAnalyticsService.h"
#include "frame/core/BuildConfig.h"
#include "frame/core/DebugUtils.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/game/GameEngineFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game::testing {

class SessionTest : public GameEngineFixture {
protected:
    void SetUp() override {
        UseEdition(engine::Application::DEFAULT_IDENTIFIER);
        GameEngineFixture::SetUp();
        analytics = std::make_unique<engine::DesktopAnalyticsService>();
        engine::AnalyticsService::SetInstance(analytics.get());
    }

    void TearDown() override {
        GameEngineFixture::TearDown();
        analytics.reset();
        DebugUtils::SetDebugEnabled(false);
        UseEdition(engine::Application::DEFAULT_IDENTIFIER);
    }

    static void UseEdition(const std::string& identifier) {
        engine::Application::SetIdentifier(identifier);
        BuildConfig::Reload();
    }

    std::vector<nlohmann::ordered_json> Events() const {
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream in(root / "data" / engine::DesktopAnalyticsService::EVENTS_FILE);
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }

    TempDataFolder folder{"session"};
    std::filesystem::path root = folder.root();
    std::unique_ptr<engine::DesktopAnalyticsService> analytics;
};

} // namespace game::testing
