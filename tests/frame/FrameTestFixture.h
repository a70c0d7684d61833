#pragma once
// A fresh engine, a temporary data folder, a known progress key and the store edition for every
// test; content roots, edition, environment and log sink are put back afterwards.

#include "app/GameBindings.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "frame/core/BuildConfig.h"
#include "frame/core/BuildSettings.h"
#include "frame/core/DebugUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace game::testing {

// A test-only pair; the shipped one lives in config/settings.json.
inline constexpr const char* TEST_KEY = "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4";
inline constexpr const char* TEST_IV = "000102030405060708090a0b0c0d0e0f";

struct LogLine {
    engine::LogLevel level;
    std::string tag;
    std::string message;
};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "hg-frame-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        dataDir = root / "data";
        engine::Application::SetPersistentDataPath(dataDir.string());
        savedRoots = engine::Resources::Roots();
        SetEnv("HALLOWGRIT_PROGRESS_KEY", TEST_KEY);
        SetEnv("HALLOWGRIT_PROGRESS_IV", TEST_IV);
        UseEdition(engine::Application::DEFAULT_IDENTIFIER);
        previousSink = engine::Log::SetSink(
            [this](engine::LogLevel level, std::string_view tag, std::string_view message) {
                logs.push_back({level, std::string(tag), std::string(message)});
            });
        engine = std::make_unique<engine::Engine>();
        game::GameBindings::Install();
    }

    void TearDown() override {
        engine.reset();
        engine::Log::SetSink(previousSink);
        engine::Resources::SetRoots(savedRoots);
        for (auto& [name, value] : savedEnv) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        BuildSettings::SetSettingsFilePath("");
        DebugUtils::SetDebugEnabled(false);
        UseEdition(engine::Application::DEFAULT_IDENTIFIER);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    /// A new engine: the per-run services start again (a "fresh run" over the same files).
    void Restart() {
        engine.reset();
        engine = std::make_unique<engine::Engine>();
        game::GameBindings::Install();
    }

    void UseEdition(const std::string& identifier) {
        engine::Application::SetIdentifier(identifier);
        BuildConfig::Reload();
    }

    void SetEnv(const std::string& name, const std::optional<std::string>& value) {
        if (savedEnv.find(name) == savedEnv.end()) {
            const char* old = std::getenv(name.c_str());
            savedEnv[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }

    /// Content of the test's own, under root/content, searched alone.
    std::filesystem::path UseOwnContent() {
        std::filesystem::path content = root / "content";
        std::filesystem::create_directories(content);
        engine::Resources::SetRoots({content});
        return content;
    }

    static void WriteFile(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out << text;
    }

    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    bool Logged(const std::string& part) const {
        for (const auto& line : logs)
            if (line.message.find(part) != std::string::npos)
                return true;
        return false;
    }

    std::string AllLogs() const {
        std::string all;
        for (const auto& line : logs)
            all += line.tag + ": " + line.message + "\n";
        return all;
    }

    std::filesystem::path root;
    std::filesystem::path dataDir;
    std::unique_ptr<engine::Engine> engine;
    std::vector<LogLine> logs;

private:
    std::vector<std::filesystem::path> savedRoots;
    std::map<std::string, std::optional<std::string>> savedEnv;
    engine::Log::Sink previousSink;
};

} // namespace game::testing
