/*
 * Puts the engine into a known state before the base fixture starts it, and restores the
 * process-wide parts once it has stopped. SetUp saves the content roots before anything can
 * replace them, then sets the variables and the edition. TearDown stops the engine first and
 * undoes the rest afterwards. Tests change variables through SetEnv so that their old values are
 * remembered.
 */
#pragma once
// A fresh engine with the game's bindings (the shared game fixture), a temporary data folder, a known
// progress key and the store edition for every test, and the engine log kept; content roots,
// edition, environment and settings are put back afterwards.

#include "app/GameBindings.h"
#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "frame/core/BuildConfig.h"
#include "frame/core/BuildSettings.h"
#include "frame/core/DebugUtils.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/game/GameEngineFixture.h"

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

class FrameTest : public GameEngineFixture {
protected:
    void SetUp() override {
        savedRoots = engine::Resources::Roots();
        SetEnv("HALLOWGRIT_PROGRESS_KEY", TEST_KEY);
        SetEnv("HALLOWGRIT_PROGRESS_IV", TEST_IV);
        UseEdition(engine::Application::DEFAULT_IDENTIFIER);
        GameEngineFixture::SetUp();
    }

    void TearDown() override {
        // The engine goes down while the test's roots and variables are still in place, so its
        // shutdown sees the same surroundings as its run.
        GameEngineFixture::TearDown();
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
    }

    void UseEdition(const std::string& identifier) {
        engine::Application::SetIdentifier(identifier);
        // The reload has to follow the new identifier, or the configuration would still be the one
        // read for the previous edition.
        BuildConfig::Reload();
    }

    void SetEnv(const std::string& name, const std::optional<std::string>& value) {
        // The first call for a name records the value from before the test. Setting a name to "1"
        // and then to "2" still restores the original. The value is copied into a string because a
        // later setenv may invalidate getenv's pointer.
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
        std::filesystem::path content = folder.content();
        std::filesystem::create_directories(content);
        engine::Resources::SetRoots({content});
        return content;
    }

    static void WriteFile(const std::filesystem::path& path, const std::string& text) {
        TempDataFolder::WriteFile(path, text);
    }
    static std::string ReadFile(const std::filesystem::path& path) { return TempDataFolder::ReadFile(path); }

    bool Logged(const std::string& part) const { return logs.Contains(part); }
    std::string AllLogs() const { return logs.Text(); }

    // Declared above root and dataDir, whose initialisers read it: members are built in
    // declaration order.
    TempDataFolder folder{"frame"};
    std::filesystem::path root = folder.root();
    std::filesystem::path dataDir = folder.data();
    LogCapture logs;

private:
    std::vector<std::filesystem::path> savedRoots;
    // An empty optional means the variable was unset, so TearDown removes it instead of leaving an
    // empty value.
    std::map<std::string, std::optional<std::string>> savedEnv;
};

} // namespace game::testing
