/*
 * Turns the JSON text of an armature file into plain structs, and works out a bone's pose between
 * key frames. Parsing goes from the outside in: the file supplies a default frame rate to its
 * armatures, an armature's bones are read before its movements, and movements refer to those bones
 * by index. A broken item is left out or given a fallback, with a line in the problem list, so one
 * mistake need not cost the whole file. Sampling relies on what parsing sets up: key frames sorted
 * by frame number, in one list per bone.
 */
#include "engine/anim/ArmatureData.h"

#include <algorithm>

#include "engine/anim/JsonRead.h"

namespace eng {

namespace {

using jsonread::Problems;

// No movement runs this long; the cap keeps a broken frame index or duration
// from meaning hours of animation.
constexpr int kMaxFrames = 100000;

bool parseDisplay(const rapidjson::Value& v, ArmatureDisplayData& d, Problems& problems, const std::string& where) {
    // The short form, a bare string, keeps the struct's defaults: no offset and the anchor in the
    // middle.
    if (v.IsString()) {
        d.frameName.assign(v.GetString(), v.GetStringLength());
        return true;
    }
    if (!v.IsObject()) {
        problems.push_back(where + ": a display is neither a frame name nor an object");
        return false;
    }
    d.frameName = jsonread::string(v, "name", "", problems, where);
    d.offset = Vec2(jsonread::number(v, "x", 0, problems, where), jsonread::number(v, "y", 0, problems, where));
    d.anchor = Vec2(jsonread::number(v, "anchorX", 0.5f, problems, where),
                    jsonread::number(v, "anchorY", 0.5f, problems, where));
    return true;
}

bool parseBone(const rapidjson::Value& v, const ArmatureData& armature, ArmatureBoneData& b, Problems& problems) {
    std::string where = "armature \"" + armature.name + "\"";
    if (!v.IsObject()) {
        problems.push_back(where + ": a bone is not an object");
        return false;
    }
    b.name = jsonread::string(v, "name", "", problems, where);
    if (b.name.empty()) {
        problems.push_back(where + ": a bone has no name");
        return false;
    }
    where += " bone \"" + b.name + "\"";
    if (armature.findBone(b.name) >= 0) {
        problems.push_back(where + ": listed twice");
        return false;
    }
    std::string parent = jsonread::string(v, "parent", "", problems, where);
    if (!parent.empty()) {
        // Only bones accepted so far can be found, so a parent must be listed before its children.
        // That rules out cycles and gives the parents-first order that transform updates need.
        // When a parent is rejected, its children are too.
        b.parent = armature.findBone(parent);
        if (b.parent < 0) {
            problems.push_back(where + ": unknown parent \"" + parent + "\"");
            return false;
        }
    }
    b.z = jsonread::integer(v, "z", 0, problems, where);
    b.position = Vec2(jsonread::number(v, "x", 0, problems, where), jsonread::number(v, "y", 0, problems, where));
    b.rotation = jsonread::number(v, "rotation", 0, problems, where);
    b.scaleX = jsonread::number(v, "scaleX", 1, problems, where);
    b.scaleY = jsonread::number(v, "scaleY", 1, problems, where);
    b.opacity = clampf(jsonread::number(v, "opacity", 255, problems, where), 0, 255);
    if (const rapidjson::Value* displays = jsonread::array(v, "displays", problems, where)) {
        for (const auto& d : displays->GetArray()) {
            ArmatureDisplayData display;
            if (parseDisplay(d, display, problems, where)) b.displays.push_back(std::move(display));
        }
    }
    b.display = jsonread::integer(v, "display", 0, problems, where);
    // An index out of range falls back to the first display: with 2 displays, 5 becomes 0. A bone
    // without displays gets -1. The cast matters, because against an unsigned size -1 would
    // compare as a huge number.
    if (b.display < -1 || b.display >= static_cast<int>(b.displays.size())) b.display = b.displays.empty() ? -1 : 0;
    return true;
}

bool parseKeyFrame(const rapidjson::Value& v, ArmatureKeyFrame& k, Problems& problems, const std::string& where) {
    if (!v.IsObject()) {
        problems.push_back(where + ": a key frame is not an object");
        return false;
    }
    // Remembers how many problems there were, so that a bad "frame" already reported by the read
    // is not reported a second time.
    size_t before = problems.size();
    k.frame = jsonread::integer(v, "frame", -1, problems, where);
    if (k.frame < 0 || k.frame > kMaxFrames) {
        if (problems.size() == before) problems.push_back(where + ": a key frame has no valid \"frame\"");
        return false;
    }
    k.offset = Vec2(jsonread::number(v, "x", 0, problems, where), jsonread::number(v, "y", 0, problems, where));
    k.rotation = jsonread::number(v, "rotation", 0, problems, where);
    k.scaleX = jsonread::number(v, "scaleX", 1, problems, where);
    k.scaleY = jsonread::number(v, "scaleY", 1, problems, where);
    k.opacity = clampf(jsonread::number(v, "opacity", 255, problems, where), 0, 255);
    // Presence is noted apart from the value, since -1 is a legal index and a key without a
    // display keeps the one set before it.
    if (v.HasMember("display")) {
        k.display = jsonread::integer(v, "display", -1, problems, where);
        k.setsDisplay = true;
    }
    k.tween = jsonread::flag(v, "tween", true, problems, where);
    std::string easing = jsonread::string(v, "easing", "linear", problems, where);
    if (!easingFromName(easing, k.easing)) problems.push_back(where + ": unknown easing \"" + easing + "\"");
    k.event = jsonread::string(v, "event", "", problems, where);
    return true;
}

// Needs the armature's full bone list: key frames are matched to bones by name and stored under
// the bone's index.
bool parseMovement(const rapidjson::Value& v, const ArmatureData& armature, float frameRate,
                   ArmatureMovementData& m, Problems& problems) {
    std::string where = "armature \"" + armature.name + "\"";
    if (!v.IsObject()) {
        problems.push_back(where + ": a movement is not an object");
        return false;
    }
    m.name = jsonread::string(v, "name", "", problems, where);
    if (m.name.empty()) {
        problems.push_back(where + ": a movement has no name");
        return false;
    }
    where += " movement \"" + m.name + "\"";
    m.loop = jsonread::flag(v, "loop", false, problems, where);
    m.durationTo = std::max(0, jsonread::integer(v, "durationTo", 0, problems, where));
    m.frameRate = jsonread::number(v, "frameRate", frameRate, problems, where);
    // Written as a negation so that NaN fails too. The fallback is the file's rate, already known
    // to be above 0.
    if (!(m.frameRate > 0)) {
        problems.push_back(where + ": frame rate must be above 0");
        m.frameRate = frameRate;
    }
    // Bones without keys get an empty list, because playback looks up an entry here for every bone
    // of the armature.
    m.boneFrames.assign(armature.bones.size(), {});
    int lastFrame = 0;
    if (const rapidjson::Value* bones = jsonread::object(v, "bones", problems, where)) {
        for (const auto& member : bones->GetObject()) {
            std::string boneName(member.name.GetString(), member.name.GetStringLength());
            int bone = armature.findBone(boneName);
            if (bone < 0) {
                problems.push_back(where + ": key frames for unknown bone \"" + boneName + "\"");
                continue;
            }
            if (!member.value.IsArray()) {
                problems.push_back(where + ": key frames of \"" + boneName + "\" are not a list");
                continue;
            }
            // A bone name repeated in the JSON adds to the same list, and the sort below merges
            // the keys.
            std::vector<ArmatureKeyFrame>& frames = m.boneFrames[bone];
            for (const auto& kv : member.value.GetArray()) {
                ArmatureKeyFrame k;
                if (!parseKeyFrame(kv, k, problems, where + " bone \"" + boneName + "\"")) continue;
                if (k.setsDisplay && (k.display < -1 || k.display >= static_cast<int>(armature.bones[bone].displays.size()))) {
                    problems.push_back(where + " bone \"" + boneName + "\": display index " +
                                       std::to_string(k.display) + " out of range");
                    // Only the display change is dropped; the key's pose and event still count.
                    k.setsDisplay = false;
                }
                lastFrame = std::max(lastFrame, k.frame);
                frames.push_back(std::move(k));
            }
            // Files list key frames in order; a stable sort mends those that don't.
            std::stable_sort(frames.begin(), frames.end(),
                             [](const ArmatureKeyFrame& a, const ArmatureKeyFrame& b) { return a.frame < b.frame; });
        }
    }
    // Without a duration the movement ends at its last key: keys at 0, 6 and 12 give 12 frames. A
    // shorter explicit duration is kept, and playback then does not reach the keys beyond it.
    m.duration = jsonread::integer(v, "duration", lastFrame, problems, where);
    if (m.duration < 0 || m.duration > kMaxFrames) {
        problems.push_back(where + ": duration out of range");
        m.duration = lastFrame;
    }
    return true;
}

std::shared_ptr<ArmatureData> parseArmature(const rapidjson::Value& v, float frameRate, Problems& problems) {
    if (!v.IsObject()) {
        problems.push_back("an armature is not an object");
        return nullptr;
    }
    auto armature = std::make_shared<ArmatureData>();
    armature->name = jsonread::string(v, "name", "", problems, "armature");
    if (armature->name.empty()) {
        problems.push_back("an armature has no name");
        return nullptr;
    }
    std::string where = "armature \"" + armature->name + "\"";
    if (const rapidjson::Value* bones = jsonread::array(v, "bones", problems, where)) {
        for (const auto& b : bones->GetArray()) {
            ArmatureBoneData bone;
            // Pushed one by one, because parseBone looks up names and parents among the bones
            // accepted so far.
            if (parseBone(b, *armature, bone, problems)) armature->bones.push_back(std::move(bone));
        }
    }
    if (const rapidjson::Value* movements = jsonread::array(v, "movements", problems, where)) {
        for (const auto& mv : movements->GetArray()) {
            ArmatureMovementData movement;
            if (!parseMovement(mv, *armature, frameRate, movement, problems)) continue;
            // The first movement of a name wins; a lookup by name could not reach a second one.
            if (armature->findMovement(movement.name) >= 0) {
                problems.push_back(where + ": movement \"" + movement.name + "\" listed twice");
                continue;
            }
            armature->movements.push_back(std::move(movement));
        }
    }
    return armature;
}

template <class T>
T lerp(T a, T b, float t) {
    return a + (b - a) * t;
}

}  // namespace

int ArmatureData::findBone(const std::string& boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return static_cast<int>(i);
    return -1;
}

int ArmatureData::findMovement(const std::string& movementName) const {
    for (size_t i = 0; i < movements.size(); ++i)
        if (movements[i].name == movementName) return static_cast<int>(i);
    return -1;
}

bool parseArmatureFile(const std::string& json, ArmatureFileData& out, std::vector<std::string>& problems) {
    // Clears leftovers from an earlier use; `problems` is only added to, so lines the caller
    // already has stay.
    out = ArmatureFileData();
    rapidjson::Document doc;
    std::string error;
    if (!jsonread::parse(json, doc, error)) {
        problems.push_back(error);
        return false;
    }
    out.frameRate = jsonread::number(doc, "frameRate", 24, problems, "file");
    // With this settled, movements can fall back to the file's rate without testing it again.
    if (!(out.frameRate > 0)) {
        problems.push_back("file: frame rate must be above 0");
        out.frameRate = 24;
    }
    if (const rapidjson::Value* sheets = jsonread::array(doc, "sheets", problems, "file")) {
        for (const auto& s : sheets->GetArray()) {
            if (s.IsString() && s.GetStringLength() > 0)
                out.sheets.emplace_back(s.GetString(), s.GetStringLength());
            else
                problems.push_back("file: a sheet is not a file name");
        }
    }
    const rapidjson::Value* armatures = jsonread::array(doc, "armatures", problems, "file");
    // Unlike the broken items below, this rejects the whole file. `out` may by then hold a frame
    // rate and sheets, so a caller should not use it after false.
    if (!armatures) {
        problems.push_back("file: no \"armatures\" list");
        return false;
    }
    for (const auto& a : armatures->GetArray()) {
        if (auto armature = parseArmature(a, out.frameRate, problems)) out.armatures.push_back(std::move(armature));
    }
    return true;
}

// Finds the key at or before the frame, then eases toward the next one. With linear keys at 0 (x
// 0) and 10 (x 20), frame 4 gives t 0.4 and x 8. Before the first key and after the last, that
// key's values are held. An empty list gives the rest values: no offset, scale 1, opacity 255.
ArmatureBoneSample sampleBoneFrames(const std::vector<ArmatureKeyFrame>& frames, float frame) {
    ArmatureBoneSample s;
    if (frames.empty()) return s;
    // The key frame at or before `frame` (the first one when before it).
    size_t i = 0;
    while (i + 1 < frames.size() && frames[i + 1].frame <= frame) ++i;
    // When several keys share a frame, the last of them is used, as the scan runs on through equal
    // frames.
    const ArmatureKeyFrame& a = frames[i];
    float t = 0;
    const ArmatureKeyFrame* b = nullptr;
    // Exactly on a key, past the last one or with tween off, the key's own values are used
    // unchanged.
    if (i + 1 < frames.size() && frame > a.frame && a.tween) {
        b = &frames[i + 1];
        float span = static_cast<float>(b->frame - a.frame);
        t = span > 0 ? applyEasing(a.easing, (frame - a.frame) / span) : 0;
    }
    if (b) {
        s.offset = Vec2(lerp(a.offset.x, b->offset.x, t), lerp(a.offset.y, b->offset.y, t));
        s.rotation = lerp(a.rotation, b->rotation, t);
        s.scaleX = lerp(a.scaleX, b->scaleX, t);
        s.scaleY = lerp(a.scaleY, b->scaleY, t);
        s.opacity = lerp(a.opacity, b->opacity, t);
    } else {
        s.offset = a.offset;
        s.rotation = a.rotation;
        s.scaleX = a.scaleX;
        s.scaleY = a.scaleY;
        s.opacity = a.opacity;
    }
    // The display is not tweened: the last key frame reached that names one.
    for (size_t k = 0; k < frames.size() && (k == 0 || frames[k].frame <= frame); ++k) {
        // Key 0 is looked at even when the frame lies before it, to match the pose above, which
        // also comes from key 0 then.
        if (frames[k].setsDisplay) {
            s.setsDisplay = true;
            s.display = frames[k].display;
            // Lets a caller tell apart two keys that name the same display.
            s.displayKey = static_cast<int>(k);
        }
        if (frames[k].frame > frame) break;
    }
    return s;
}

}  // namespace eng
