/*
 * Builds the leaderboard overlay once, as a tree of game objects filled from the service's
 * answers, and afterwards only rescales it. Show closes the screen already up, makes a root with a
 * canvas, fits it, lets Build fill it and then records it in ScreenSlot, where Current finds it.
 * Close clears that record and destroys the root, whether the back key, the button or the backdrop
 * asked. The slot also holds the game's text lookup, which TextOf and TitleOf consult.
 */
#include "engine/platform/DesktopLeaderboardScreen.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Screen.h"
#include "engine/platform/DesktopGamesPlatformService.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace engine {

namespace {
constexpr Color BACKDROP{0.0f, 0.0f, 0.0f, 0.65f};
constexpr Color PANEL{0x1D / 255.0f, 0x35 / 255.0f, 0x57 / 255.0f, 1.0f};
constexpr Color ROW{0x25 / 255.0f, 0x44 / 255.0f, 0x6E / 255.0f, 1.0f};
constexpr Color PLAYER_ROW{0xFF / 255.0f, 0xB7 / 255.0f, 0x03 / 255.0f, 1.0f};
constexpr Color LIGHT{0xF1 / 255.0f, 0xFA / 255.0f, 0xEE / 255.0f, 1.0f};
constexpr Color DARK{0x2B / 255.0f, 0x2D / 255.0f, 0x42 / 255.0f, 1.0f};
// The distance from one row's centre to the next; AddRow makes the row 12 units lower, which
// leaves the gap between rows.
constexpr float ROW_HEIGHT = 96.0f;
constexpr float FIRST_ROW_Y = 470.0f;

// Reached through the current engine, not a global. The lookup can be set before a screen exists
// and stays after one closes.
struct ScreenSlot {
    Handle<DesktopLeaderboardScreen> shown;
    DesktopLeaderboardScreen::TextLookup lookup;
};

// What the screen says when the game gives no text for a key.
std::string EnglishOf(std::string_view key) {
    using S = DesktopLeaderboardScreen;
    if (key == S::KEY_ALL_TITLE)
        return "Leaderboards";
    if (key == S::KEY_SIGNED_IN_AS)
        return "Signed in as ###";
    if (key == S::KEY_NO_SCORES)
        return "No scores yet";
    if (key == S::KEY_UNREADABLE)
        return "This leaderboard cannot be read";
    if (key == S::KEY_CLOSE)
        return "Close";
    return {};
}

std::string Translated(const std::string& key) {
    const DesktopLeaderboardScreen::TextLookup& lookup = Engine::Current().Local<ScreenSlot>().lookup;
    // Calling an empty std::function throws, so a lookup that was not set is read as an empty
    // text, which the callers take as a missing translation.
    return lookup ? lookup(key) : std::string();
}

// Anchors and pivot sit at the centre, so position is the offset of the new rectangle's centre
// from its parent's centre, with y growing upwards.
RectTransform* MakeRect(const char* name, Transform& parent, Vec2 size, Vec2 position) {
    GameObject* object = GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

Image* AddPanel(RectTransform& rect, Color color, bool catchesTaps) {
    auto* image = rect.gameObject().AddComponent<Image>();
    image->SetColor(color);
    image->SetRaycastTarget(catchesTaps);
    return image;
}

Text* AddText(RectTransform& rect, const std::string& value, int size, bool bold, Color color,
              TextAnchor anchor) {
    auto* text = rect.gameObject().AddComponent<Text>();
    text->SetText(value);
    text->SetFontSize(size);
    text->SetBold(bold);
    text->SetColor(color);
    text->SetAlignment(anchor);
    // Leaves taps to the image behind the text, so the Close label does not cover its own button.
    text->SetRaycastTarget(false);
    return text;
}
} // namespace

void DesktopLeaderboardScreen::SetTextLookup(TextLookup lookup) {
    Engine::Current().Local<ScreenSlot>().lookup = std::move(lookup);
}

std::string DesktopLeaderboardScreen::TextOf(const std::string& key) {
    std::string text = Translated(key);
    return text.empty() ? EnglishOf(key) : text;
}

std::string DesktopLeaderboardScreen::TitleOf(const std::string& leaderboardId) {
    std::string title;
    size_t start = 0;
    // The test is <= so that an empty last word is still handled; the last pass sets start to size
    // + 1, which ends the loop. For "Level_02" start goes 0, 6, 9.
    while (start <= leaderboardId.size()) {
        const size_t end = std::min(leaderboardId.find('_', start), leaderboardId.size());
        // The erase below is capped at size - 1 so that a word of zeros keeps one digit: "02"
        // becomes "2" and "00" becomes "0".
        std::string word = leaderboardId.substr(start, end - start);
        // A number reads as people write it: "Level_02" is level 2, as the game's screens say.
        if (!word.empty() && word.find_first_not_of("0123456789") == std::string::npos)
            word.erase(0, std::min(word.find_first_not_of('0'), word.size() - 1));
        // Translated is used instead of TextOf because the fallback is the word itself, not an
        // English table entry. Numbers are looked up in their shortened form.
        const std::string text = word.empty() ? std::string() : Translated(KEY_WORD_PREFIX + word);
        title += (start == 0 ? "" : " ") + (text.empty() ? word : text);
        start = end + 1;
    }
    return title;
}

bool DesktopLeaderboardScreen::TakeBackKey() {
    DesktopLeaderboardScreen* shown = Current();
    if (shown == nullptr)
        return false;
    shown->Close();
    return true;
}

DesktopLeaderboardScreen* DesktopLeaderboardScreen::Current() {
    return Engine::Current().Local<ScreenSlot>().shown.Get();
}

DesktopLeaderboardScreen* DesktopLeaderboardScreen::Show(const DesktopGamesPlatformService& service,
                                                         const std::optional<std::string>& leaderboardId) {
    if (DesktopLeaderboardScreen* old = Current())
        old->Close();
    GameObject* root = GameObject::Create(OBJECT_NAME);
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(SORTING_ORDER);
    auto* screen = root->AddComponent<DesktopLeaderboardScreen>();
    // Needs the canvas added above, since FitToWindow finds it with GetComponent and returns
    // without one. Fitting here sets the scale before the first OnUpdate.
    screen->FitToWindow();
    screen->Build(service, leaderboardId);
    Engine::Current().Local<ScreenSlot>().shown = screen;
    return screen;
}

void DesktopLeaderboardScreen::OnUpdate() {
    FitToWindow();
}

void DesktopLeaderboardScreen::FitToWindow() {
    auto* canvas = GetComponent<Canvas>();
    if (canvas == nullptr)
        return;
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    // With the 9:16 reference, a 1920 x 1080 window compares 1920 with 1080 * 0.5625 = 607.5, so
    // height decides (1); at 720 x 1600 the limit is 900, so width decides (0). Multiplying
    // instead of dividing also copes with a height of zero.
    canvas->SetMatchWidthOrHeight(width > height * Camera::REFERENCE_ASPECT ? 1.0f : 0.0f);
}

void DesktopLeaderboardScreen::Close() {
    // Only the recorded screen clears the slot, so closing an older one cannot make Current forget
    // its replacement.
    if (Current() == this)
        Engine::Current().Local<ScreenSlot>().shown = nullptr;
    Destroy(&gameObject());
}

// The position comes from index alone, so callers must give each row its own: index 0 sits at 470,
// index 3 at 470 - 3 * 96 = 182. The texts kept in rows follow call order instead, and the
// separator row reads "...||".
void DesktopLeaderboardScreen::AddRow(Transform& panel, int index, const std::string& rank,
                                      const std::string& name, const std::string& score, bool highlighted) {
    rows.push_back(rank + "|" + name + "|" + score);
    RectTransform* row =
        MakeRect("Row", panel, {880.0f, ROW_HEIGHT - 12.0f}, {0.0f, FIRST_ROW_Y - index * ROW_HEIGHT});
    AddPanel(*row, highlighted ? PLAYER_ROW : ROW, false);
    const Color ink = highlighted ? DARK : LIGHT;
    AddText(*MakeRect("Rank", row->transform(), {140.0f, 80.0f}, {-350.0f, 0.0f}), rank, 42, true, ink,
            TextAnchor::MiddleCenter);
    AddText(*MakeRect("Name", row->transform(), {480.0f, 80.0f}, {-20.0f, 0.0f}), name, 40, highlighted, ink,
            TextAnchor::MiddleLeft);
    AddText(*MakeRect("Score", row->transform(), {220.0f, 80.0f}, {310.0f, 0.0f}), score, 42, true, ink,
            TextAnchor::MiddleRight);
}

void DesktopLeaderboardScreen::Build(const DesktopGamesPlatformService& service,
                                     const std::optional<std::string>& leaderboardId) {
    Transform& root = transform();
    // The listeners hold a handle instead of this, so a tap delivered after the screen is gone
    // finds null and does nothing.
    Handle<DesktopLeaderboardScreen> self(this);
    auto close = [self] {
        if (DesktopLeaderboardScreen* screen = self.Get())
            screen->Close();
    };

    GameObject* backdropObject = GameObject::Create("Backdrop", &root);
    auto* backdrop = backdropObject->AddComponent<RectTransform>();
    backdrop->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    backdrop->SetOffsetMin({0.0f, 0.0f});
    backdrop->SetOffsetMax({0.0f, 0.0f});
    AddPanel(*backdrop, BACKDROP, true);
    backdropObject->AddComponent<Button>()->onClick().AddListener(close);

    RectTransform* panel = MakeRect("Panel", root, {960.0f, 1560.0f}, {0.0f, 0.0f});
    AddPanel(*panel, PANEL, true); // a tap on the panel does not close it
    title = leaderboardId ? TitleOf(*leaderboardId) : TextOf(KEY_ALL_TITLE);
    AddText(*MakeRect("Title", panel->transform(), {880.0f, 110.0f}, {0.0f, 680.0f}), title, 64, true, LIGHT,
            TextAnchor::MiddleCenter);
    std::string signedIn = TextOf(KEY_SIGNED_IN_AS);
    const std::string name = service.LocalUserName();
    // Only the first placeholder is replaced. A translation without one still shows the player:
    // "Player:" becomes "Player: Ana".
    if (const size_t at = signedIn.find(NAME_PLACEHOLDER); at != std::string::npos)
        signedIn.replace(at, std::string_view(NAME_PLACEHOLDER).size(), name);
    else
        signedIn += " " + name;
    AddText(*MakeRect("Player", panel->transform(), {880.0f, 70.0f}, {0.0f, 590.0f}), signedIn, 36, false,
            LIGHT, TextAnchor::MiddleCenter);

    auto message = [&](const std::string& text) {
        AddText(*MakeRect("Message", panel->transform(), {880.0f, 200.0f}, {0.0f, 200.0f}), text, 44, false,
                LIGHT, TextAnchor::MiddleCenter);
    };
    const std::string playerId = service.LocalPlayerId();
    if (leaderboardId) {
        std::vector<GamesPlatformService::LeaderboardEntry> entries;
        const GamesPlatformService::Status status = service.LoadAllScores(*leaderboardId, entries);
        if (status == GamesPlatformService::Status::CorruptData)
            message(TextOf(KEY_UNREADABLE));
        else if (entries.empty())
            message(TextOf(KEY_NO_SCORES));
        const int shown = std::min<int>(static_cast<int>(entries.size()), MAX_ROWS);
        for (int i = 0; i < shown; ++i) {
            const auto& entry = entries[static_cast<size_t>(i)];
            AddRow(panel->transform(), i, std::to_string(entry.rank), entry.playerName,
                   std::to_string(entry.score), entry.playerId == playerId);
        }
        // Starting past the drawn rows keeps a player in the top ten from being listed twice. With
        // 25 entries and the player in position 17, indexes 0 to 9 hold the best, 10 the dots and
        // 11 the player; with ten entries or fewer the range is empty.
        auto mine = std::find_if(entries.begin() + shown, entries.end(),
                                 [&](const auto& entry) { return entry.playerId == playerId; });
        if (mine != entries.end()) {
            AddRow(panel->transform(), shown, "...", "", "", false);
            AddRow(panel->transform(), shown + 1, std::to_string(mine->rank), mine->playerName,
                   std::to_string(mine->score), true);
        }
    } else {
        const std::vector<std::string> ids = service.LeaderboardIds();
        if (ids.empty())
            message(TextOf(KEY_NO_SCORES));
        for (size_t i = 0; i < ids.size() && i < static_cast<size_t>(MAX_ROWS); ++i) {
            // Declared inside the loop so that one board's entries cannot pass for the next one's;
            // a board whose list stays empty shows "-" and no score.
            std::vector<GamesPlatformService::LeaderboardEntry> entries;
            service.LoadAllScores(ids[i], entries);
            auto mine = std::find_if(entries.begin(), entries.end(),
                                     [&](const auto& entry) { return entry.playerId == playerId; });
            const bool ranked = mine != entries.end();
            AddRow(panel->transform(), static_cast<int>(i), ranked ? std::to_string(mine->rank) : "-",
                   TitleOf(ids[i]), ranked ? std::to_string(mine->score) : "", false);
        }
    }

    RectTransform* closeRect = MakeRect("Close", panel->transform(), {420.0f, 130.0f}, {0.0f, -680.0f});
    AddPanel(*closeRect, PLAYER_ROW, true);
    AddText(*MakeRect("Label", closeRect->transform(), {420.0f, 130.0f}, {0.0f, 0.0f}), TextOf(KEY_CLOSE), 52,
            true, DARK, TextAnchor::MiddleCenter);
    closeRect->gameObject().AddComponent<Button>()->onClick().AddListener(close);
}

} // namespace engine
