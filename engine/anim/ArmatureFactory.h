#pragma once
// Loads skeleton and texture atlas files by resource path and builds armatures from them. One per
// run (Instance()); loaded data is cached per path for the run.
//
// Errors: a missing or malformed file, or an armature no loaded skeleton has, logs an error saying
// what and where and gives a null result; nothing throws. A slot whose part the atlas lacks logs an
// error and stays empty; the rest of the armature is built.
//
// Skeleton file ("path.json"; lengths in the file's pixels, y up, angles in degrees counter-clockwise):
//
//   {
//     "name": "door_transition",        skeleton name; the atlas of the same name gives the parts
//     "atlas": "door_transition",       optional: another atlas name
//     "frameRate": 30,                  optional, default 24: for "frames" and "frame" below
//     "armatures": [{
//       "name": "DoorArmature",
//       "bones": [                      parents listed before their children
//         {"name": "root"},
//         {"name": "arm", "parent": "root", "x": 0, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1}
//       ],
//       "slots": [                      back to front, or by "order" (default: place in the list)
//         {"name": "arm", "bone": "arm", "part": "arm_part", "order": 0,
//          "x": 0, "y": 0, "rotation": 0,        place of the part on the bone
//          "color": "#RRGGBB[AA]", "alpha": 1, "visible": true}
//       ],
//       "animations": [{
//         "name": "wave",
//         "duration": 0.5,              seconds; or "frames": 15 (with an optional "frameRate")
//         "playTimes": 1,               the count a play of -1 takes; 0 loops for ever; default 1
//         "bones": {"arm": {            keys relative to the rest pose, each easing to the next key
//           "translate": [{"time": 0, "x": 0, "y": 0, "ease": "OutBack"}, ...],     added
//           "rotate":    [{"time": 0, "rotation": 0, "ease": "InOut"}, ...],         added, no wrap
//           "scale":     [{"frame": 3, "x": 1, "y": 1}, ...]}},                     multiplied
//         "slots": {"arm": {
//           "color":   [{"time": 0, "color": "#FFFFFF", "alpha": 0.5, "ease": "Linear"}, ...],
//           "visible": [{"time": 0, "visible": false}, ...]}},                       held
//         "events": [{"time": 0.25, "name": "hit"}]
//       }]
//     }]
//   }
//
// Key times are "time" in seconds or "frame" at the frame rate, inside the animation. Before its
// first key a timeline holds that key's value, after the last key the last value. Eases: "Linear"
// (default), "Step", "In", "Out", "InOut", "InBack", "OutBack". Slot colours multiply the slot's own.
//
// Texture atlas file ("path.json"; sizes in atlas pixels):
//
//   {
//     "name": "door_transition",
//     "parts": [{"name": "arm_part", "sprite": "door_transition/arm", "width": 100, "height": 40,
//                "pivotX": 10, "pivotY": 20}]        pivot from the top-left, y down; default centre
//   }
//
// Scales: a skeleton loaded at 0.01 turns 100 file pixels into 1 world unit; an atlas loaded at s
// has s atlas pixels per skeleton pixel (usually 1), so a part is width / s * skeleton scale wide.

#include "engine/anim/SkeletonData.h"
#include "engine/anim/TextureAtlasData.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Armature;
class Transform;

class ArmatureFactory {
public:
    /// The current run's factory.
    static ArmatureFactory& Instance();

    /// The skeleton file at the resource path, its pixels times `scale`; cached per path (a later
    /// load at another scale keeps the first, with a warning). Null when missing or malformed.
    const SkeletonData* LoadSkeletonData(const std::string& path, float scale = 1.0f);
    /// The texture atlas file at the resource path; cached per path. Null when missing or malformed.
    const TextureAtlasData* LoadTextureAtlasData(const std::string& path, float scale = 1.0f);

    /// Loaded data by the name inside the file, or null.
    const SkeletonData* GetSkeletonData(std::string_view name) const;
    const TextureAtlasData* GetTextureAtlasData(std::string_view name) const;

    /// A new object named like the armature under `parent` (at its origin; the active scene's root
    /// when null), with the Armature component, one child per bone and one per slot, in its rest pose.
    /// The armature comes from the skeleton named `skeletonName`, or else from the first loaded
    /// skeleton that has it. Null when no loaded skeleton has it or its atlas is not loaded.
    Armature* BuildArmatureComponent(std::string_view armatureName, Transform* parent = nullptr,
                                     std::string_view skeletonName = {});

    /// Loads the skeleton (at `skeletonScale`) and the atlas, then builds the armature under `parent`.
    /// Null, after an error in the log naming the three resources, when any of them fails.
    Armature* LoadAndBuildArmature(const std::string& skeletonPath, float skeletonScale,
                                   const std::string& atlasPath, std::string_view armatureName,
                                   Transform* parent, std::string_view logTag);

private:
    std::vector<std::shared_ptr<const SkeletonData>> skeletons_;
    std::vector<std::shared_ptr<const TextureAtlasData>> atlases_;
};

} // namespace engine
