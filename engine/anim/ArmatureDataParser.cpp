/*
 * Turns the JSON text of a skeleton or a texture atlas into plain data structs and checks every
 * value on the way. The two public entry points parse the text and walk down the tree, for a
 * skeleton through armatures to bones, slots and animations, and each level hands down a "where"
 * string for its errors. Small typed readers fetch single members and use a fallback when one is
 * absent. Bones must be read before slots, and both before animations, because names become
 * indices by lookup in what has been read so far. A failure leaves by exception, so a caller gets
 * complete data or none.
 */
#include "engine/anim/ArmatureDataParser.h"

#include "engine/assets/BoundedJson.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace engine {

namespace {

using Json = nlohmann::json;

// Every error names the file and the place in it, so a content author finds the line to fix.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

// Rewraps the JSON reader's own error so that it starts with the path, like the errors raised
// further down.
Json ParseJson(std::string_view text, const std::string& path) {
    try {
        return BoundedJson::Parse(text, "the text");
    } catch (const BoundedJson::Error& e) {
        Fail(path, std::string("not valid JSON (") + e.what() + ")");
    }
}

// An explicit null counts as absent, so "alpha": null takes the fallback just as a missing "alpha"
// does. The pointer leads into the caller's tree and lasts only as long as that tree.
const Json* Member(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

float Number(const Json& object, const char* key, float fallback, const std::string& where) {
    const Json* v = Member(object, key);
    if (v == nullptr)
        return fallback;
    if (!v->is_number())
        Fail(where, fmt::format("\"{}\" must be a number", key));
    // Checked as a double: a cast of a value beyond the float range is undefined.
    double d = v->get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        Fail(where, fmt::format("\"{}\" is {}, out of the float range", key, d));
    return static_cast<float>(d);
}

int Integer(const Json& object, const char* key, int fallback, const std::string& where) {
    const Json* v = Member(object, key);
    if (v == nullptr)
        return fallback;
    // A number held as a float is refused even when its value is whole: "frames": 15.0 fails, 15
    // passes.
    if (!v->is_number_integer())
        Fail(where, fmt::format("\"{}\" must be a whole number", key));
    // Non-negative numbers are held as unsigned and negative ones as signed, so each is compared
    // in its own type before the narrowing. 3000000000 is compared as a uint64_t with 2147483647
    // and refused instead of wrapping to a negative int.
    if (v->is_number_unsigned() ? v->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())
                                : (v->get<int64_t>() < std::numeric_limits<int>::min() ||
                                   v->get<int64_t>() > std::numeric_limits<int>::max()))
        Fail(where, fmt::format("\"{}\" is {}, out of the range of a whole number", key, v->dump()));
    return v->get<int>();
}

bool Boolean(const Json& object, const char* key, bool fallback, const std::string& where) {
    const Json* v = Member(object, key);
    if (v == nullptr)
        return fallback;
    if (!v->is_boolean())
        Fail(where, fmt::format("\"{}\" must be true or false", key));
    return v->get<bool>();
}

// A required text must be present and not empty. An optional one may be empty and then comes back
// empty: the fallback stands in only for an absent or null member.
std::string Text(const Json& object, const char* key, const std::string& where, bool required,
                 std::string fallback = {}) {
    const Json* v = Member(object, key);
    if (v == nullptr) {
        if (required)
            Fail(where, fmt::format("\"{}\" is missing", key));
        return fallback;
    }
    if (!v->is_string())
        Fail(where, fmt::format("\"{}\" must be a string", key));
    std::string s = v->get<std::string>();
    if (required && s.empty())
        Fail(where, fmt::format("\"{}\" is empty", key));
    return s;
}

// Returns a reference into the caller's tree, or to one shared empty list when the member is
// absent, so callers can loop without a null check and nothing is copied. The reference must not
// outlive the tree.
const Json& Array(const Json& object, const char* key, const std::string& where) {
    static const Json EMPTY = Json::array();
    const Json* v = Member(object, key);
    if (v == nullptr)
        return EMPTY;
    if (!v->is_array())
        Fail(where, fmt::format("\"{}\" must be a list", key));
    return *v;
}

// The counterpart of Array for objects: an absent "bones" or "slots" gives a shared empty object,
// and the loop over it does nothing.
const Json& ObjectMember(const Json& object, const char* key, const std::string& where) {
    static const Json EMPTY = Json::object();
    const Json* v = Member(object, key);
    if (v == nullptr)
        return EMPTY;
    if (!v->is_object())
        Fail(where, fmt::format("\"{}\" must be an object", key));
    return *v;
}

// Must run before the members of a value are read. A lookup in a value that is not an object
// simply finds nothing, so a stray number in a list would otherwise pass as an item made of
// defaults.
void RequireObject(const Json& v, const std::string& where) {
    if (!v.is_object())
        Fail(where, "must be an object");
}

// "#RRGGBB" or "#RRGGBBAA"; "alpha", when given, replaces the alpha.
Color ReadColor(const Json& object, const std::string& where) {
    std::string hex = Text(object, "color", where, false, "#FFFFFF");
    std::optional<Color> parsed = hex.empty() || hex[0] != '#' ? std::nullopt : Color::TryFromHex(hex);
    if (!parsed)
        Fail(where, "\"color\" must read #RRGGBB or #RRGGBBAA, not \"" + hex + "\"");
    Color c = *parsed;
    // The alpha from the hex text is the fallback: "#FFFFFF80" alone keeps its own alpha, while
    // "alpha": 1 beside it makes the colour opaque.
    c.a = Number(object, "alpha", c.a, where);
    if (c.a < 0.0f || c.a > 1.0f)
        Fail(where, "\"alpha\" must lie between 0 and 1");
    return c;
}

// An absent ease means Linear, but an unknown name is an error, so a misspelt ease does not
// quietly play as Linear.
KeyframeEase ReadEase(const Json& key, const std::string& where) {
    std::string name = Text(key, "ease", where, false, "Linear");
    std::optional<KeyframeEase> ease = ParseKeyframeEase(name);
    if (!ease)
        Fail(where, "unknown ease \"" + name + "\"");
    return *ease;
}

// What ReadTime needs to know about the animation around a key. ReadAnimation fills it before it
// reads the first key, and frameRate must be above 0 by then because ReadTime divides by it.
struct AnimationContext {
    std::string where;
    float duration = 0.0f;
    float frameRate = 24.0f;
};

// A key's time: "time" in seconds or "frame" at the animation's frame rate, within the animation.
float ReadTime(const Json& key, const AnimationContext& ctx, const std::string& where) {
    float t = 0.0f;
    // "frame" wins when a key has both. Frame 3 at 24 frames per second is 3 / 24 = 0.125 s.
    if (Member(key, "frame") != nullptr)
        t = static_cast<float>(Integer(key, "frame", 0, where)) / ctx.frameRate;
    else
        t = Number(key, "time", 0.0f, where);
    // The small tolerance absorbs rounding between the two ways to give a time. With a duration
    // written as 0.3333, frame 10 at 30 per second is 0.33333, slightly past the end; it is
    // accepted and then clamped to 0.3333, so no stored time exceeds the duration.
    if (t < 0.0f || t > ctx.duration + 1e-4f)
        Fail(where, fmt::format("time {} s lies outside the animation's {} s", t, ctx.duration));
    return std::min(t, ctx.duration);
}

// Lets the file list keys in any order. The sort is stable, so keys or events with the same time
// keep their order in the file.
template <class Key> void SortByTime(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// One reader for all three kinds of transform key. The fallback is the value that changes nothing:
// 0 for translate and rotate, which are added, and 1 for scale, which is multiplied. A scale key
// with only "x": 2 therefore leaves y at 1.
std::vector<TransformKey> ReadTransformKeys(const Json& timeline, const char* kind, float fallback,
                                            float valueScale, const AnimationContext& ctx,
                                            const std::string& where) {
    std::vector<TransformKey> keys;
    const Json& list = Array(timeline, kind, where);
    for (size_t i = 0; i < list.size(); ++i) {
        std::string at = fmt::format("{} {} key {}", where, kind, i);
        RequireObject(list[i], at);
        TransformKey k;
        k.time = ReadTime(list[i], ctx, at);
        // A rotation has a single value, so the angle travels in x and y keeps its default.
        if (std::string_view(kind) == "rotate") {
            k.x = Number(list[i], "rotation", fallback, at);
        } else {
            // Only translate passes the load scale here, as it is the only kind that is a length:
            // x 50 at scale 0.01 becomes 0.5. The fallback is multiplied too, which changes
            // nothing while translate falls back to 0 and scale passes a factor of 1.
            k.x = Number(list[i], "x", fallback, at) * valueScale;
            k.y = Number(list[i], "y", fallback, at) * valueScale;
        }
        k.ease = ReadEase(list[i], at);
        keys.push_back(k);
    }
    SortByTime(keys);
    return keys;
}

// Needs an armature whose bones and slots are already in their final order, since the timelines
// store indices into those lists. The frame rate and duration are settled first because every key
// time depends on them.
AnimationData ReadAnimation(const Json& a, const ArmatureData& armature, float defaultFrameRate, float scale,
                            const std::string& armatureWhere) {
    std::string where = armatureWhere + " animation";
    RequireObject(a, where);
    AnimationData anim;
    anim.name = Text(a, "name", where, true);
    where = armatureWhere + " animation \"" + anim.name + "\"";

    AnimationContext ctx;
    ctx.where = where;
    ctx.frameRate = Number(a, "frameRate", defaultFrameRate, where);
    if (ctx.frameRate <= 0.0f)
        Fail(where, "\"frameRate\" must be above 0");
    // "duration" wins over "frames" when both are given. 15 frames at a frame rate of 30 last 0.5
    // s.
    if (Member(a, "duration") != nullptr)
        anim.duration = Number(a, "duration", 0.0f, where);
    else if (Member(a, "frames") != nullptr)
        anim.duration = static_cast<float>(Integer(a, "frames", 0, where)) / ctx.frameRate;
    else
        Fail(where, "needs \"duration\" (seconds) or \"frames\"");
    // A duration of 0 is allowed; keys then fit only at time 0, within ReadTime's tolerance.
    if (anim.duration < 0.0f)
        Fail(where, "the duration must not be negative");
    ctx.duration = anim.duration;
    anim.playTimes = Integer(a, "playTimes", 1, where);
    if (anim.playTimes < 0)
        Fail(where, "\"playTimes\" must be 0 (for ever) or more");

    const Json& bones = ObjectMember(a, "bones", where);
    // The JSON library walks an object's members sorted by key, so the timelines come out in order
    // of bone name, not in the order of the file or the bone list. The index in t.bone ties each
    // one to its bone.
    for (auto it = bones.begin(); it != bones.end(); ++it) {
        std::string at = where + " bone \"" + it.key() + "\"";
        RequireObject(*it, at);
        BoneTimeline t;
        t.bone = armature.FindBone(it.key());
        if (t.bone < 0)
            Fail(at, "no such bone");
        t.translate = ReadTransformKeys(*it, "translate", 0.0f, scale, ctx, at);
        t.rotate = ReadTransformKeys(*it, "rotate", 0.0f, 1.0f, ctx, at);
        t.scale = ReadTransformKeys(*it, "scale", 1.0f, 1.0f, ctx, at);
        anim.bones.push_back(std::move(t));
    }

    const Json& slots = ObjectMember(a, "slots", where);
    for (auto it = slots.begin(); it != slots.end(); ++it) {
        std::string at = where + " slot \"" + it.key() + "\"";
        RequireObject(*it, at);
        SlotTimeline t;
        t.slot = armature.FindSlot(it.key());
        if (t.slot < 0)
            Fail(at, "no such slot");
        const Json& colors = Array(*it, "color", at);
        for (size_t i = 0; i < colors.size(); ++i) {
            std::string keyAt = fmt::format("{} color key {}", at, i);
            RequireObject(colors[i], keyAt);
            ColorKey k;
            k.time = ReadTime(colors[i], ctx, keyAt);
            // A key without "color" reads as white, so {"time": 0.2, "alpha": 0.5} changes only
            // the opacity.
            k.color = ReadColor(colors[i], keyAt);
            k.ease = ReadEase(colors[i], keyAt);
            t.color.push_back(k);
        }
        SortByTime(t.color);
        const Json& visible = Array(*it, "visible", at);
        for (size_t i = 0; i < visible.size(); ++i) {
            std::string keyAt = fmt::format("{} visible key {}", at, i);
            RequireObject(visible[i], keyAt);
            // Checked apart because Boolean would fall back to true, and a key that says nothing
            // would show the slot. These keys take no ease, as a visible flag has nothing to
            // blend.
            if (Member(visible[i], "visible") == nullptr)
                Fail(keyAt, "\"visible\" is missing");
            VisibleKey k;
            k.time = ReadTime(visible[i], ctx, keyAt);
            k.visible = Boolean(visible[i], "visible", true, keyAt);
            t.visible.push_back(k);
        }
        SortByTime(t.visible);
        anim.slots.push_back(std::move(t));
    }

    const Json& events = Array(a, "events", where);
    for (size_t i = 0; i < events.size(); ++i) {
        std::string at = fmt::format("{} event {}", where, i);
        RequireObject(events[i], at);
        FrameEventData e;
        e.time = ReadTime(events[i], ctx, at);
        e.name = Text(events[i], "name", at, true);
        anim.events.push_back(std::move(e));
    }
    SortByTime(anim.events);
    return anim;
}

// Reads in the order bones, slots, animations, each step resolving names against the lists filled
// before it. Until an item's name is known its errors give its index; after that they give the
// name.
ArmatureData ReadArmature(const Json& a, float defaultFrameRate, float scale, const std::string& path) {
    std::string where = path + ": armature";
    RequireObject(a, where);
    ArmatureData armature;
    armature.name = Text(a, "name", where, true);
    where = path + ": armature \"" + armature.name + "\"";

    const Json& bones = Array(a, "bones", where);
    for (size_t i = 0; i < bones.size(); ++i) {
        std::string at = fmt::format("{} bone {}", where, i);
        RequireObject(bones[i], at);
        BoneData b;
        b.name = Text(bones[i], "name", at, true);
        at = where + " bone \"" + b.name + "\"";
        if (armature.FindBone(b.name) >= 0)
            Fail(at, "is listed twice");
        std::string parent = Text(bones[i], "parent", at, false);
        if (!parent.empty()) {
            // Only bones already stored can be found, and this one is not stored yet. A parent
            // further down the list, the bone itself and any cycle therefore all fail, which
            // guarantees that a parent's index is below its child's. ArmatureFactory relies on
            // that when it creates the objects in one pass.
            b.parent = armature.FindBone(parent);
            if (b.parent < 0)
                Fail(at, "its parent \"" + parent + "\" must be listed before it");
        }
        // Positions are lengths and take the load scale; the angle and the scale factors have no
        // unit of length and stay as written.
        b.x = Number(bones[i], "x", 0.0f, at) * scale;
        b.y = Number(bones[i], "y", 0.0f, at) * scale;
        b.rotation = Number(bones[i], "rotation", 0.0f, at);
        b.scaleX = Number(bones[i], "scaleX", 1.0f, at);
        b.scaleY = Number(bones[i], "scaleY", 1.0f, at);
        armature.bones.push_back(std::move(b));
    }
    if (armature.bones.empty())
        Fail(where, "has no bones");

    const Json& slots = Array(a, "slots", where);
    // Slots wait here with their order number until all are read. armature.slots is still empty
    // meanwhile, so the duplicate check has to search this list.
    std::vector<std::pair<int, SlotData>> ordered;
    for (size_t i = 0; i < slots.size(); ++i) {
        std::string at = fmt::format("{} slot {}", where, i);
        RequireObject(slots[i], at);
        SlotData s;
        s.name = Text(slots[i], "name", at, true);
        at = where + " slot \"" + s.name + "\"";
        for (const auto& o : ordered)
            if (o.second.name == s.name)
                Fail(at, "is listed twice");
        std::string bone = Text(slots[i], "bone", at, true);
        s.bone = armature.FindBone(bone);
        if (s.bone < 0)
            Fail(at, "no bone \"" + bone + "\"");
        // The part name is not checked, because the atlas is a separate file; ArmatureFactory
        // looks it up when it builds.
        s.part = Text(slots[i], "part", at, false);
        s.x = Number(slots[i], "x", 0.0f, at) * scale;
        s.y = Number(slots[i], "y", 0.0f, at) * scale;
        s.rotation = Number(slots[i], "rotation", 0.0f, at);
        s.color = ReadColor(slots[i], at);
        s.visible = Boolean(slots[i], "visible", true, at);
        // The default order is the place in the list, and equal numbers keep the file's order.
        // Slots A, B and C, with "order": 0 on C alone, get 0, 1 and 0 and end up as A, C, B; C
        // needs -1 to come before A.
        int order = Integer(slots[i], "order", static_cast<int>(i), at);
        ordered.emplace_back(order, std::move(s));
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    // The order must be final before the animations are read, because FindSlot gives positions in
    // this list and the timelines store them.
    for (auto& o : ordered)
        armature.slots.push_back(std::move(o.second));

    const Json& animations = Array(a, "animations", where);
    for (const Json& anim : animations) {
        AnimationData data = ReadAnimation(anim, armature, defaultFrameRate, scale, where);
        if (armature.FindAnimation(data.name) != nullptr)
            Fail(where, "animation \"" + data.name + "\" is listed twice");
        // Names and animations are added in pairs, so the same index fits both lists.
        armature.animationNames.push_back(data.name);
        armature.animations.push_back(std::move(data));
    }
    return armature;
}

} // namespace

SkeletonData ArmatureDataParser::ParseSkeleton(std::string_view text, float scale, const std::string& path) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused along with 0 and negative scales.
    if (!(scale > 0.0f) || !std::isfinite(scale))
        Fail(path, fmt::format("load scale {} must be above 0", scale));
    Json root = ParseJson(text, path);
    RequireObject(root, path);
    SkeletonData data;
    data.path = path;
    data.scale = scale;
    data.name = Text(root, "name", path, true);
    // Without "atlas" the skeleton uses the atlas that bears its own name.
    data.atlasName = Text(root, "atlas", path, false, data.name);
    // The frame rate for animations that set none of their own.
    float frameRate = Number(root, "frameRate", 24.0f, path);
    if (frameRate <= 0.0f)
        Fail(path, "\"frameRate\" must be above 0");
    const Json& armatures = Array(root, "armatures", path);
    for (const Json& a : armatures) {
        ArmatureData armature = ReadArmature(a, frameRate, scale, path);
        if (data.FindArmature(armature.name) != nullptr)
            Fail(path, "armature \"" + armature.name + "\" is listed twice");
        data.armatures.push_back(std::move(armature));
    }
    if (data.armatures.empty())
        Fail(path, "has no armatures");
    return data;
}

// Unlike ParseSkeleton, this only records the scale: sizes and pivots stay in atlas pixels, and
// ArmatureFactory divides by the scale when it sizes a part. An empty list of parts is accepted.
TextureAtlasData ArmatureDataParser::ParseTextureAtlas(std::string_view text, float scale,
                                                       const std::string& path) {
    if (!(scale > 0.0f) || !std::isfinite(scale))
        Fail(path, fmt::format("load scale {} must be above 0", scale));
    Json root = ParseJson(text, path);
    RequireObject(root, path);
    TextureAtlasData data;
    data.path = path;
    data.scale = scale;
    data.name = Text(root, "name", path, true);
    const Json& parts = Array(root, "parts", path);
    for (size_t i = 0; i < parts.size(); ++i) {
        std::string at = fmt::format("{}: part {}", path, i);
        RequireObject(parts[i], at);
        AtlasPart p;
        p.name = Text(parts[i], "name", at, true);
        at = path + ": part \"" + p.name + "\"";
        if (data.FindPart(p.name) != nullptr)
            Fail(at, "is listed twice");
        p.sprite = Text(parts[i], "sprite", at, true);
        // The fallback of 0 makes the size mandatory, since a missing width or height then fails
        // the check below.
        p.width = Number(parts[i], "width", 0.0f, at);
        p.height = Number(parts[i], "height", 0.0f, at);
        if (p.width <= 0.0f || p.height <= 0.0f)
            Fail(at, "needs a \"width\" and \"height\" above 0");
        // Pivots are in pixels, not fractions: a 100 by 40 part without a pivot gets 50 and 20. A
        // pivot outside the part is accepted.
        p.pivotX = Number(parts[i], "pivotX", p.width * 0.5f, at);
        p.pivotY = Number(parts[i], "pivotY", p.height * 0.5f, at);
        data.parts.push_back(std::move(p));
    }
    return data;
}

} // namespace engine
