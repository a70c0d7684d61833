/*
 * Loads skeleton and atlas files into two caches and builds trees of game objects from them.
 * Loading looks data up by resource path, but building looks it up by the names inside the files,
 * so both the skeleton and the atlas it names must be loaded before BuildArmatureComponent is
 * called; LoadAndBuildArmature does the three steps in order. Exceptions from ArmatureDataParser
 * are caught at the load functions, which log them and return null.
 */
#include "engine/anim/ArmatureFactory.h"

#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataParser.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace engine {

namespace {

constexpr const char* TAG = "ArmatureFactory";
constexpr float DEG_TO_RAD = 0.017453292519943295f;

// The pointer stays valid while the cache grows: the list holds shared pointers, so when it
// reallocates, the data itself does not move.
template <class Data>
const Data* FindByPath(const std::vector<std::shared_ptr<const Data>>& list, const std::string& path) {
    for (const auto& d : list)
        if (d->path == path)
            return d.get();
    return nullptr;
}

} // namespace

ArmatureFactory& ArmatureFactory::Instance() {
    return Engine::Current().Local<ArmatureFactory>();
}

const SkeletonData* ArmatureFactory::LoadSkeletonData(const std::string& path, float scale) {
    if (const SkeletonData* cached = FindByPath(skeletons_, path)) {
        // An exact comparison is enough, because it asks whether the same scale was passed again,
        // not whether two computed values are close.
        if (cached->scale != scale)
            Log::Warning(TAG, fmt::format("skeleton data \"{}\" was loaded at scale {}; keeping it, not {}",
                                          path, cached->scale, scale));
        return cached;
    }
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Log::Error(TAG, "skeleton data \"" + path + "\" not found in the content");
        return nullptr;
    }
    try {
        // The parser throws before anything is added, so a malformed file leaves the cache as it
        // was and the next call reads the file again.
        auto data = std::make_shared<SkeletonData>(ArmatureDataParser::ParseSkeleton(*text, scale, path));
        skeletons_.push_back(data);
        return data.get();
    } catch (const std::exception& e) {
        Log::Error(TAG, std::string("skeleton data not loaded: ") + e.what());
        return nullptr;
    }
}

const TextureAtlasData* ArmatureFactory::LoadTextureAtlasData(const std::string& path, float scale) {
    if (const TextureAtlasData* cached = FindByPath(atlases_, path)) {
        if (cached->scale != scale)
            Log::Warning(TAG, fmt::format("texture atlas \"{}\" was loaded at scale {}; keeping it, not {}",
                                          path, cached->scale, scale));
        return cached;
    }
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Log::Error(TAG, "texture atlas \"" + path + "\" not found in the content");
        return nullptr;
    }
    try {
        auto data =
            std::make_shared<TextureAtlasData>(ArmatureDataParser::ParseTextureAtlas(*text, scale, path));
        // A sprite that cannot be found shows as nothing; say so once, at load.
        for (const AtlasPart& part : data->parts)
            if (!Resources::ResolveSprite(part.sprite))
                Log::Warning(TAG, "texture atlas \"" + path + "\" part \"" + part.name + "\": sprite \"" +
                                      part.sprite + "\" not found in the content");
        // Reached even when sprites were missing: those only warn, and the atlas is kept and
        // usable.
        atlases_.push_back(data);
        return data.get();
    } catch (const std::exception& e) {
        Log::Error(TAG, std::string("texture atlas not loaded: ") + e.what());
        return nullptr;
    }
}

// Names are not checked for being unique across files. When two files carry the same name, the one
// loaded first is found.
const SkeletonData* ArmatureFactory::GetSkeletonData(std::string_view name) const {
    for (const auto& d : skeletons_)
        if (d->name == name)
            return d.get();
    return nullptr;
}

const TextureAtlasData* ArmatureFactory::GetTextureAtlasData(std::string_view name) const {
    for (const auto& d : atlases_)
        if (d->name == name)
            return d.get();
    return nullptr;
}

Armature* ArmatureFactory::BuildArmatureComponent(std::string_view armatureName, Transform* parent,
                                                  std::string_view skeletonName) {
    // Shares ownership, because the armature pointer leads into this skeleton's data and must not
    // outlive it.
    std::shared_ptr<const SkeletonData> skeleton;
    const ArmatureData* armature = nullptr;
    for (const auto& s : skeletons_) {
        if (!skeletonName.empty() && s->name != skeletonName)
            continue;
        armature = s->FindArmature(armatureName);
        if (armature != nullptr) {
            skeleton = s;
            break;
        }
    }
    if (armature == nullptr) {
        Log::Error(
            TAG, "no loaded skeleton data" +
                     (skeletonName.empty() ? std::string() : " named \"" + std::string(skeletonName) + "\"") +
                     " has the armature \"" + std::string(armatureName) + "\"");
        return nullptr;
    }
    // Checked before the first object is created, so a failed build leaves nothing behind in the
    // scene.
    const TextureAtlasData* atlas = GetTextureAtlasData(skeleton->atlasName);
    if (atlas == nullptr) {
        Log::Error(TAG, "armature \"" + armature->name + "\": texture atlas \"" + skeleton->atlasName +
                            "\" is not loaded");
        return nullptr;
    }

    // Creation hooks of the new objects wait until the whole armature is in place.
    ConstructionScope scope;
    GameObject* root = GameObject::Create(armature->name, parent);
    std::vector<GameObject*> bones;
    bones.reserve(armature->bones.size());
    // The objects are stored at the same indices as their BoneData. The parser lets a parent come
    // only before its children, so bones[bone.parent] already exists here; a negative parent hangs
    // the bone on the root.
    for (const BoneData& bone : armature->bones) {
        Transform* boneParent =
            bone.parent < 0 ? &root->transform() : &bones[static_cast<size_t>(bone.parent)]->transform();
        bones.push_back(GameObject::Create(bone.name, boneParent));
    }

    // Parts are drawn around their centre; the pivot becomes an offset of the slot's object, so a
    // horizontal flip mirrors the part in place whatever its pivot.
    const float partScale = skeleton->scale / atlas->scale;
    std::vector<Armature::Slot> slots;
    slots.reserve(armature->slots.size());
    // Every slot gets an object and an entry, even one without a part, so that positions in this
    // list match the slot indices held by the animation timelines.
    for (const SlotData& slotData : armature->slots) {
        GameObject* object =
            GameObject::Create(slotData.name, &bones[static_cast<size_t>(slotData.bone)]->transform());
        auto* renderer = object->AddComponent<SpriteRenderer>();
        Armature::Slot slot;
        slot.object = object;
        slot.renderer = renderer;
        slot.x = slotData.x;
        slot.y = slotData.y;
        slot.rotation = slotData.rotation;
        const AtlasPart* part = slotData.part.empty() ? nullptr : atlas->FindPart(slotData.part);
        if (part != nullptr) {
            // With the skeleton at 0.01 and the atlas at 1, a part 100 pixels wide becomes 1 unit;
            // with the atlas at 2 it becomes 0.5.
            float w = part->width * partScale;
            float h = part->height * partScale;
            // The way from the pivot to the part's centre. For a width of 100, pivotX 10 and
            // partScale 0.01, dx is (50 - 10) * 0.01 = 0.4. The pivot counts y downwards and the
            // skeleton upwards, hence the swapped terms in dy: a pivot on the top edge of a part
            // 40 high gives (0 - 20) * 0.01 = -0.2, a centre below the pivot.
            float dx = (part->width * 0.5f - part->pivotX) * partScale;
            float dy = (part->pivotY - part->height * 0.5f) * partScale;
            float r = slotData.rotation * DEG_TO_RAD;
            // The offset is turned with the slot so that the pivot stays at the slot's place. At
            // 90 degrees an offset of (0.4, 0) becomes (0, 0.4).
            slot.x += dx * std::cos(r) - dy * std::sin(r);
            slot.y += dx * std::sin(r) + dy * std::cos(r);
            renderer->SetSprite(part->sprite);
            renderer->SetSize({w, h});
            renderer->SetPivot({0.5f, 0.5f});
            slot.hasPart = true;
        } else if (!slotData.part.empty()) {
            Log::Error(TAG, "armature \"" + armature->name + "\" slot \"" + slotData.name + "\": part \"" +
                                slotData.part + "\" is not in the texture atlas \"" + atlas->name + "\"");
        }
        slot.shown = true;
        slots.push_back(std::move(slot));
    }

    // Added last, when all bones and slots exist. Bind takes over both lists, together with the
    // skeleton that the armature data lives in.
    auto* component = root->AddComponent<Armature>();
    component->Bind(skeleton, *armature, std::move(bones), std::move(slots));
    return component;
}

Armature* ArmatureFactory::LoadAndBuildArmature(const std::string& skeletonPath, float skeletonScale,
                                                const std::string& atlasPath, std::string_view armatureName,
                                                Transform* parent, std::string_view logTag) {
    // Both loads run before either result is tested, so the log shows the errors of both files at
    // once. The atlas is found again by name, so the file at atlasPath must carry the atlas name
    // the skeleton asks for.
    const bool skeletonLoaded = LoadSkeletonData(skeletonPath, skeletonScale) != nullptr;
    const bool atlasLoaded = LoadTextureAtlasData(atlasPath) != nullptr;
    Armature* built = skeletonLoaded && atlasLoaded ? BuildArmatureComponent(armatureName, parent) : nullptr;
    // The detailed cause is already logged under this factory's own tag; this line adds the
    // caller's tag and the three resources.
    if (built == nullptr)
        Log::Error(std::string(logTag), "the armature \"" + std::string(armatureName) +
                                            "\" could not be built from " + skeletonPath + " and " +
                                            atlasPath);
    return built;
}

} // namespace engine
