#pragma once
// A fresh engine over a temporary data folder, the store edition and the debug switch off, for the
// session and analytics tests; the desktop analytics stand-in records into the data folder.

#include "app/GameBindings.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/platform/DesktopAnalyticsService.h"
#include "frame/core/BuildConfig.h"
#include "frame/core/DebugUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace game::testing {

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "hg-session-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        engine::Application::SetPersistentDataPath((root / "data").string());
        UseEdition(engine::Application::DEFAULT_IDENTIFIER);
        engine = std::make_unique<engine::Engine>();
        game::GameBindings::Install();
        analytics = std::make_unique<engine::DesktopAnalyticsService>();
        engine::AnalyticsService::SetInstance(analytics.get());
    }

    void TearDown() override {
        engine.reset();
        analytics.reset();
        DebugUtils::SetDebugEnabled(false);
        UseEdition(engine::Application::DEFAULT_IDENTIFIER);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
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

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine->Tick(1.0f / 60.0f);
    }

    std::filesystem::path root;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::DesktopAnalyticsService> analytics;
};

} // namespace game::testing
