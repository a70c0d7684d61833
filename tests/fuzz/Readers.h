#pragma once
// Every reader of outside input, fed raw bytes the way the game would read them: the fuzz targets
// and the seeded property test share these entry points. Feed returns true when the input was
// accepted and false when it was refused the documented way; any other exception escapes, and a
// crash or a sanitizer report is a finding.

#include "app/CommandLine.h"
#include "app/GameBindings.h"
#include "engine/anim/ArmatureDataParser.h"
#include "engine/assets/AddressablesCatalog.h"
#include "engine/assets/BoundedJson.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/ScriptedInputSource.h"
#include "frame/core/BuildSettings.h"
#include "frame/core/LoadException.h"
#include "frame/records/GameContentSummary.h"
#include "frame/records/GamePlayConfig.h"
#include "frame/records/JsonResourceLoader.h"
#include "frame/records/LevelDescription.h"
#include "frame/saves/DecryptionException.h"
#include "frame/saves/GameAnalytics.h"
#include "frame/saves/GameSettings.h"
#include "frame/saves/GameStatus.h"
#include "frame/saves/IOFileHelper.h"
#include "frame/text/LocalizedTexts.h"
#include "rhythm/scoring/ScoringSystem.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace game::fuzz {

enum class Reader { Save, Script, Content, Settings, CommandLine };

inline const char* ReaderName(Reader reader) {
    switch (reader) {
    case Reader::Save:
        return "save";
    case Reader::Script:
        return "script";
    case Reader::Content:
        return "content";
    case Reader::Settings:
        return "settings";
    case Reader::CommandLine:
        return "commandline";
    }
    return "?";
}

// One quiet engine for a whole fuzz run, with a throw-away data folder and a known progress key, so
// that the enciphered reads run too. Tests make their own engine instead.
inline engine::Engine& Host() {
    static std::unique_ptr<engine::Engine> host = [] {
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("hallowgrit-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir.string());
        ::setenv("HALLOWGRIT_PROGRESS_KEY",
                 "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4", 1);
        ::setenv("HALLOWGRIT_PROGRESS_IV", "000102030405060708090a0b0c0d0e0f", 1);
        engine::Log::SetSink([](engine::LogLevel, std::string_view, std::string_view) {});
        auto e = std::make_unique<engine::Engine>();
        GameBindings::Install();
        return e;
    }();
    return *host;
}

// The first byte picks the record, so one target covers every reader of its kind.
inline bool FeedSave(std::string_view bytes) {
    const unsigned char pick = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
    const std::string text(bytes.empty() ? bytes : bytes.substr(1));
    const bool decrypt = (pick & 4) != 0;
    try {
        IOFileHelper& io = IOFileHelper::Instance();
        switch (pick % 3) {
        case 0:
            io.Decrypt<GameSettings>(text, decrypt, "gameSettings");
            break;
        case 1:
            io.Decrypt<GameStatus>(text, decrypt, "gameStatus");
            break;
        default:
            io.Decrypt<GameAnalytics>(text, decrypt, "gameAnalytics");
            break;
        }
        return true;
    } catch (const DecryptionException&) {
    } catch (const engine::BoundedJson::Error&) {
    } catch (const nlohmann::json::exception&) {
    } catch (const JsonReader::FieldError&) {
    }
    return false;
}

inline bool FeedScript(std::string_view bytes) {
    try {
        engine::ScriptedInputSource source;
        source.LoadFromString(bytes, "fuzz.json");
        return true;
    } catch (const std::runtime_error&) {
    } catch (const std::invalid_argument&) {
    }
    return false;
}

inline bool FeedContent(std::string_view bytes) {
    const unsigned char pick = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
    const std::string text(bytes.empty() ? bytes : bytes.substr(1));
    try {
        switch (pick % 8) {
        case 0:
            JsonResourceLoader::Parse<LevelDescription>("Levels/Default/Descriptions/F", text);
            break;
        case 1:
            JsonResourceLoader::Parse<GamePlayConfig>("Levels/Default/Gameplays/F", text);
            break;
        case 2:
            JsonResourceLoader::Parse<ScoringSystem>("Levels/ScoringSystem", text);
            break;
        case 3:
            JsonResourceLoader::Parse<GameContentSummary>("Levels/GameContentSummary", text);
            break;
        case 4: {
            LocalizedTexts texts;
            texts.FromText(text, "Languages/F");
            break;
        }
        case 5:
            engine::AddressablesCatalog::Parse(text, "AddressablesCatalog");
            break;
        case 6:
            engine::ArmatureDataParser::ParseSkeleton(text, 0.01f, "armatures/f_ske");
            break;
        default:
            engine::ArmatureDataParser::ParseTextureAtlas(text, 0.01f, "armatures/f_tex");
            break;
        }
        return true;
    } catch (const LoadException&) {
    } catch (const engine::BoundedJson::Error&) {
    } catch (const JsonReader::FieldError&) {
    } catch (const std::runtime_error&) {
        // The engine's content parsers refuse with std::runtime_error naming the file.
    }
    return false;
}

inline bool FeedSettings(std::string_view bytes) {
    static const std::string file =
        (std::filesystem::temp_directory_path() / ("hallowgrit-fuzz-settings-" + std::to_string(::getpid())))
            .string();
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<long>(bytes.size()));
    BuildSettings::SetSettingsFilePath(file);
    BuildSettings settings;
    BuildSettings::SetSettingsFilePath("");
    return settings.FileProblem().empty();
}

// Arguments are separated by NUL bytes, as the kernel hands them over.
inline bool FeedCommandLine(std::string_view bytes) {
    std::vector<std::string> args;
    size_t start = 0;
    for (size_t i = 0; i <= bytes.size(); ++i) {
        if (i == bytes.size() || bytes[i] == '\0') {
            args.emplace_back(bytes.substr(start, i - start));
            start = i + 1;
        }
    }
    CommandLine::Result result = CommandLine::Parse(args);
    if (!result.options.appId.empty() && result.error.empty() &&
        result.options.appId.find('/') != std::string::npos)
        throw std::logic_error("an identifier with a separator was accepted");
    return result.error.empty();
}

inline bool Feed(Reader reader, std::string_view bytes) {
    switch (reader) {
    case Reader::Save:
        return FeedSave(bytes);
    case Reader::Script:
        return FeedScript(bytes);
    case Reader::Content:
        return FeedContent(bytes);
    case Reader::Settings:
        return FeedSettings(bytes);
    case Reader::CommandLine:
        return FeedCommandLine(bytes);
    }
    return false;
}

} // namespace game::fuzz
