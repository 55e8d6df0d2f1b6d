/*
 * Turns skeleton and atlas JSON into plain structs and samples the key lists in them.
 * parseSkeletonData() reads bones, slots, attachments, events and animations in that order,
 * because later parts look up names from earlier ones and store their indices. Broken items are
 * reported in `problems` and dropped or given a default; unreadable text or a missing main list
 * fails the whole parse. Lengths are multiplied by `scale` while reading, and keys are sorted by
 * time, which sampleKeys() relies on.
 */
#include "engine/anim/SkeletonData.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/anim/JsonRead.h"

namespace eng {

namespace {

using jsonread::Problems;

constexpr float kMaxTime = 3600;  // seconds; nothing we play runs for an hour

// Takes six or eight hex digits; without the last pair alpha stays 255. "ff8000" gives 1, about
// 0.502, 0 and 1. `out` is written after the whole text has passed, so a bad one leaves it
// untouched.
bool parseHexColor(const std::string& text, Color4F& out) {
    if (text.size() != 6 && text.size() != 8) return false;
    unsigned v[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        std::string byte = text.substr(i * 2, 2);
        char* end = nullptr;
        long n = std::strtol(byte.c_str(), &end, 16);
        // strtol alone would accept a leading space or sign, as in " f" or "-1", so the first
        // character must be a hex digit. The end check rejects text such as "1g".
        if (!end || *end != '\0' || !std::isxdigit(static_cast<unsigned char>(byte[0]))) return false;
        v[i] = static_cast<unsigned>(n);
    }
    out = Color4F(v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f);
    return true;
}

// An unknown curve name adds a problem but does not drop the key, so the value it carries is still
// reached.
Easing parseCurve(const rapidjson::Value& key, Problems& problems, const std::string& where) {
    std::string name = jsonread::string(key, "curve", "linear", problems, where);
    Easing e = Easing::Linear;
    if (!easingFromName(name, e)) problems.push_back(where + ": unknown curve \"" + name + "\"");
    return e;
}

// The key's time, or false (with a problem line) when it has none.
bool keyTime(const rapidjson::Value& key, float& time, Problems& problems, const std::string& where) {
    if (!key.IsObject()) {
        problems.push_back(where + ": a key is not an object");
        return false;
    }
    // Remembered so that a problem already reported by the number reader does not get a second
    // line.
    size_t before = problems.size();
    // The default of -1 makes a missing time fail the range check below.
    time = jsonread::number(key, "time", -1, problems, where);
    if (time < 0 || time > kMaxTime) {
        if (problems.size() == before) problems.push_back(where + ": a key has no valid \"time\"");
        return false;
    }
    return true;
}

// The sort is stable, so keys with equal times keep their file order. That decides which
// attachment wins and which event fires first when times coincide.
template <class Key>
void sortByTime(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// defaultValue fills in a missing x or y: a scale key with just x 2 becomes (2, 1), while a
// translate key with x 2 becomes (2, 0). `scale` is for lengths and is passed as 1 where the
// values are factors. A null list leaves `out` empty, which samples as the fallback.
void parseVec2Keys(const rapidjson::Value* list, float defaultValue, float scale, std::vector<SkeletonVec2Key>& out,
                   float& lastTime, Problems& problems, const std::string& where) {
    if (!list) return;
    for (const auto& k : list->GetArray()) {
        SkeletonVec2Key key;
        if (!keyTime(k, key.time, problems, where)) continue;
        key.value = Vec2(jsonread::number(k, "x", defaultValue, problems, where) * scale,
                         jsonread::number(k, "y", defaultValue, problems, where) * scale);
        key.curve = parseCurve(k, problems, where);
        // lastTime is shared by the timelines of one animation and ends up as its default
        // duration. It is raised after the key has been accepted, so a dropped key does not
        // lengthen the animation.
        lastTime = std::max(lastTime, key.time);
        out.push_back(key);
    }
    sortByTime(out);
}

// Names are resolved to bone indices here, so playback can index the bone arrays without a search
// or a range check. That holds as long as the bone list is not reordered afterwards.
void parseBoneTimelines(const rapidjson::Value& bones, const SkeletonData& data, float scale,
                        SkeletonAnimationData& anim, float& lastTime, Problems& problems, const std::string& where) {
    for (const auto& member : bones.GetObject()) {
        std::string boneName(member.name.GetString(), member.name.GetStringLength());
        std::string at = where + " bone \"" + boneName + "\"";
        int bone = data.findBone(boneName);
        if (bone < 0 || !member.value.IsObject()) {
            problems.push_back(at + ": unknown bone or not an object");
            continue;
        }
        SkeletonBoneTimeline timeline;
        timeline.bone = bone;
        // Translate keys are lengths and take the skeleton's scale, with 0 for a missing axis.
        parseVec2Keys(jsonread::array(member.value, "translate", problems, at), 0, scale, timeline.translate, lastTime,
                      problems, at);
        // Scale keys are factors, so a missing axis is 1 and the skeleton's scale must not be
        // applied to them.
        parseVec2Keys(jsonread::array(member.value, "scale", problems, at), 1, 1, timeline.scale, lastTime, problems,
                      at);
        if (const rapidjson::Value* rotate = jsonread::array(member.value, "rotate", problems, at)) {
            for (const auto& k : rotate->GetArray()) {
                SkeletonFloatKey key;
                if (!keyTime(k, key.time, problems, at)) continue;
                // The angle is an addition to the bone's setup rotation, so 0 means the setup
                // pose.
                key.value = jsonread::number(k, "angle", 0, problems, at);
                key.curve = parseCurve(k, problems, at);
                lastTime = std::max(lastTime, key.time);
                timeline.rotate.push_back(key);
            }
            sortByTime(timeline.rotate);
        }
        // Stored even when its lists are empty; sampling an empty list gives the neutral fallback.
        anim.bones.push_back(std::move(timeline));
    }
}

// Works like the bone timelines, with two kinds of key: attachments switch at their time, colours
// are blended.
void parseSlotTimelines(const rapidjson::Value& slots, const SkeletonData& data, SkeletonAnimationData& anim,
                        float& lastTime, Problems& problems, const std::string& where) {
    for (const auto& member : slots.GetObject()) {
        std::string slotName(member.name.GetString(), member.name.GetStringLength());
        std::string at = where + " slot \"" + slotName + "\"";
        int slot = data.findSlot(slotName);
        if (slot < 0 || !member.value.IsObject()) {
            problems.push_back(at + ": unknown slot or not an object");
            continue;
        }
        SkeletonSlotTimeline timeline;
        timeline.slot = slot;
        if (const rapidjson::Value* keys = jsonread::array(member.value, "attachment", problems, at)) {
            for (const auto& k : keys->GetArray()) {
                SkeletonAttachmentKey key;
                if (!keyTime(k, key.time, problems, at)) continue;
                // A key without a name gives an empty attachment, which hides the slot from that
                // time on.
                key.name = jsonread::string(k, "name", "", problems, at);
                lastTime = std::max(lastTime, key.time);
                timeline.attachment.push_back(key);
            }
            sortByTime(timeline.attachment);
        }
        if (const rapidjson::Value* keys = jsonread::array(member.value, "color", problems, at)) {
            for (const auto& k : keys->GetArray()) {
                SkeletonColorKey key;
                if (!keyTime(k, key.time, problems, at)) continue;
                std::string hex = jsonread::string(k, "color", "ffffffff", problems, at);
                // A colour that cannot be read drops the key, since a made-up value would show as
                // a flash; the neighbouring keys are then blended directly.
                if (!parseHexColor(hex, key.value)) {
                    problems.push_back(at + ": bad colour \"" + hex + "\"");
                    continue;
                }
                key.curve = parseCurve(k, problems, at);
                lastTime = std::max(lastTime, key.time);
                timeline.color.push_back(key);
            }
            sortByTime(timeline.color);
        }
        anim.slots.push_back(std::move(timeline));
    }
}

// Needs data.events to be filled already, because an event key takes the values it does not give
// from the declaration of that name.
void parseAnimationEvents(const rapidjson::Value& events, const SkeletonData& data, SkeletonAnimationData& anim,
                          float& lastTime, Problems& problems, const std::string& where) {
    for (const auto& e : events.GetArray()) {
        SkeletonTimedEvent timed;
        if (!keyTime(e, timed.time, problems, where)) continue;
        std::string name = jsonread::string(e, "name", "", problems, where);
        if (name.empty()) {
            problems.push_back(where + ": an event has no name");
            continue;
        }
        // If the declaration has int 3 and string "a" and the key gives just int 5, the event
        // carries 5 and "a". A name that is not declared is still accepted, with the struct's own
        // defaults.
        auto defaults = data.events.find(name);
        if (defaults != data.events.end()) timed.event = defaults->second;
        timed.event.name = name;
        timed.event.intValue = jsonread::integer(e, "int", timed.event.intValue, problems, where);
        timed.event.floatValue = jsonread::number(e, "float", timed.event.floatValue, problems, where);
        timed.event.stringValue = jsonread::string(e, "string", timed.event.stringValue, problems, where);
        lastTime = std::max(lastTime, timed.time);
        anim.events.push_back(std::move(timed));
    }
    // Playback fires events in list order, so this sort is what puts them in time order.
    sortByTime(anim.events);
}

// Keeps the rule that a parent stands before its children in the list, which updateWorld() needs
// to build the bones in one pass.
void parseBones(const rapidjson::Value& bones, SkeletonData& out, float scale, Problems& problems) {
    for (const auto& b : bones.GetArray()) {
        SkeletonBoneData bone;
        bone.name = jsonread::string(b, "name", "", problems, "bone");
        // The first bone of a name stays and later ones are dropped, so a name leads to one index.
        if (bone.name.empty() || out.findBone(bone.name) >= 0) {
            problems.push_back("a bone has no name, or a name used twice");
            continue;
        }
        std::string where = "bone \"" + bone.name + "\"";
        std::string parent = jsonread::string(b, "parent", "", problems, where);
        if (!parent.empty()) {
            // Searches just the bones accepted so far. A parent listed later is therefore unknown,
            // and a bone cannot be its own ancestor. Dropping a bone also drops the children and
            // slots that name it.
            bone.parent = out.findBone(parent);
            if (bone.parent < 0) {
                problems.push_back(where + ": unknown parent \"" + parent + "\"");
                continue;
            }
        }
        // The skeleton's scale goes into positions and not into scaleX or scaleY. Those pass down
        // to child bones, so the scale would be multiplied in again at each level.
        bone.position = Vec2(jsonread::number(b, "x", 0, problems, where) * scale,
                             jsonread::number(b, "y", 0, problems, where) * scale);
        bone.rotation = jsonread::number(b, "rotation", 0, problems, where);
        bone.scaleX = jsonread::number(b, "scaleX", 1, problems, where);
        bone.scaleY = jsonread::number(b, "scaleY", 1, problems, where);
        out.bones.push_back(std::move(bone));
    }
}

// The order of the list is the order in which draw() submits the slots, so it must not be sorted
// or regrouped.
void parseSlots(const rapidjson::Value& slots, SkeletonData& out, Problems& problems) {
    for (const auto& s : slots.GetArray()) {
        SkeletonSlotData slot;
        slot.name = jsonread::string(s, "name", "", problems, "slot");
        if (slot.name.empty() || out.findSlot(slot.name) >= 0) {
            problems.push_back("a slot has no name, or a name used twice");
            continue;
        }
        std::string where = "slot \"" + slot.name + "\"";
        std::string boneName = jsonread::string(s, "bone", "", problems, where);
        // draw() indexes boneWorld_ with this value unchecked, so a slot without a known bone
        // cannot be kept.
        slot.bone = out.findBone(boneName);
        if (slot.bone < 0) {
            problems.push_back(where + ": unknown bone \"" + boneName + "\"");
            continue;
        }
        // Not checked against the attachment list, because a slot may name an atlas region
        // directly.
        slot.attachment = jsonread::string(s, "attachment", "", problems, where);
        std::string hex = jsonread::string(s, "color", "ffffffff", problems, where);
        // Unlike a colour key, a slot with a bad colour is kept and just the colour is passed
        // over.
        if (!parseHexColor(hex, slot.color)) problems.push_back(where + ": bad colour \"" + hex + "\"");
        out.slots.push_back(std::move(slot));
    }
}

// Runs after parseSlots(), since attachments are stored inside the slot they belong to.
void parseAttachments(const rapidjson::Value& attachments, SkeletonData& out, float scale, Problems& problems) {
    for (const auto& member : attachments.GetObject()) {
        std::string slotName(member.name.GetString(), member.name.GetStringLength());
        int slot = out.findSlot(slotName);
        if (slot < 0 || !member.value.IsObject()) {
            problems.push_back("attachments for unknown slot \"" + slotName + "\"");
            continue;
        }
        for (const auto& a : member.value.GetObject()) {
            SkeletonAttachmentData att;
            att.name.assign(a.name.GetString(), a.name.GetStringLength());
            std::string where = "attachment \"" + att.name + "\" of slot \"" + slotName + "\"";
            if (!a.value.IsObject()) {
                problems.push_back(where + ": not an object");
                continue;
            }
            // Without a "region" the attachment's own name is used to find its picture.
            att.region = jsonread::string(a.value, "region", att.name, problems, where);
            att.offset = Vec2(jsonread::number(a.value, "x", 0, problems, where) * scale,
                              jsonread::number(a.value, "y", 0, problems, where) * scale);
            att.rotation = jsonread::number(a.value, "rotation", 0, problems, where);
            // Here the scale does belong in the factors, because the region's size is in atlas
            // pixels and has not been scaled. A scaleX of 2 with a skeleton scale of 0.5 gives 1.
            att.scaleX = jsonread::number(a.value, "scaleX", 1, problems, where) * scale;
            att.scaleY = jsonread::number(a.value, "scaleY", 1, problems, where) * scale;
            // Should a name occur twice in one slot, both are stored and findAttachment() returns
            // the first.
            out.slots[slot].attachments.push_back(std::move(att));
        }
    }
}

// Shared by the three sampleKeys() versions, which differ in how `mix` blends two values. Expects
// keys sorted by time. Outside their range the nearest end key holds, with no extrapolation.
template <class Key, class Value, class Mix>
Value sampleGeneric(const std::vector<Key>& keys, float time, const Value& fallback, Mix mix) {
    if (keys.empty()) return fallback;
    // These two returns leave a time strictly between the first and last key, so keys[i + 1] below
    // exists.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the last key at or before the time. Where two keys share a time the later one is
    // taken, which makes a sudden jump possible.
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= time) ++i;
    const Key& a = keys[i];
    const Key& b = keys[i + 1];
    float span = b.time - a.time;
    // The earlier key's curve shapes the stretch up to the next key. With values 10 at time 1 and
    // 20 at time 3 and a linear curve, time 2.5 gives t 0.75 and the result 17.5. The check on
    // span keeps a zero length out of the division.
    float t = span > 0 ? applyEasing(a.curve, (time - a.time) / span) : 1;
    return mix(a.value, b.value, t);
}

}  // namespace

// The pointer goes into the slot's vector and becomes invalid if attachments are added later.
const SkeletonAttachmentData* SkeletonSlotData::findAttachment(const std::string& attachmentName) const {
    for (const auto& a : attachments)
        if (a.name == attachmentName) return &a;
    return nullptr;
}

// Returns the index, or -1 when the name is unknown. While bones are being read it sees just those
// accepted so far, which parseBones() uses for its parent rule.
int SkeletonData::findBone(const std::string& name) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == name) return static_cast<int>(i);
    return -1;
}

int SkeletonData::findSlot(const std::string& name) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == name) return static_cast<int>(i);
    return -1;
}

// Entries of a playing skeleton keep this pointer, so the animations list must not grow or move
// once playback can start. Of two animations with the same name the first is found.
const SkeletonAnimationData* SkeletonData::findAnimation(const std::string& name) const {
    for (const auto& a : animations)
        if (a.name == name) return &a;
    return nullptr;
}

// `out` is cleared first, and both failures come before anything is filled in, so a false result
// leaves it empty and not half read.
bool parseSkeletonData(const std::string& json, float scale, SkeletonData& out, std::vector<std::string>& problems) {
    out = SkeletonData();
    rapidjson::Document doc;
    std::string error;
    if (!jsonread::parse(json, doc, error)) {
        problems.push_back(error);
        return false;
    }
    // The bone list is the one required part; slots, attachments, events and animations may be
    // absent.
    const rapidjson::Value* bones = jsonread::array(doc, "bones", problems, "file");
    if (!bones) {
        problems.push_back("file: no \"bones\" list");
        return false;
    }
    parseBones(*bones, out, scale, problems);
    if (const rapidjson::Value* slots = jsonread::array(doc, "slots", problems, "file")) parseSlots(*slots, out, problems);
    if (const rapidjson::Value* a = jsonread::object(doc, "attachments", problems, "file"))
        parseAttachments(*a, out, scale, problems);
    // Declarations have to be in place before the animations are read, as their event keys copy
    // defaults from here.
    if (const rapidjson::Value* events = jsonread::object(doc, "events", problems, "file")) {
        for (const auto& member : events->GetObject()) {
            SkeletonEventData e;
            e.name.assign(member.name.GetString(), member.name.GetStringLength());
            std::string where = "event \"" + e.name + "\"";
            e.intValue = jsonread::integer(member.value, "int", 0, problems, where);
            e.floatValue = jsonread::number(member.value, "float", 0, problems, where);
            e.stringValue = jsonread::string(member.value, "string", "", problems, where);
            // A name declared twice keeps the later declaration, unlike bones and slots, where the
            // first stays.
            out.events[e.name] = e;
        }
    }
    if (const rapidjson::Value* anims = jsonread::object(doc, "animations", problems, "file")) {
        for (const auto& member : anims->GetObject()) {
            SkeletonAnimationData anim;
            anim.name.assign(member.name.GetString(), member.name.GetStringLength());
            std::string where = "animation \"" + anim.name + "\"";
            if (!member.value.IsObject()) {
                problems.push_back(where + ": not an object");
                continue;
            }
            // Starts again at 0 for each animation, so one without keys or a given duration has
            // length 0 and plays as a single pose.
            float lastTime = 0;
            if (const rapidjson::Value* b = jsonread::object(member.value, "bones", problems, where))
                parseBoneTimelines(*b, out, scale, anim, lastTime, problems, where);
            if (const rapidjson::Value* s = jsonread::object(member.value, "slots", problems, where))
                parseSlotTimelines(*s, out, anim, lastTime, problems, where);
            if (const rapidjson::Value* e = jsonread::array(member.value, "events", problems, where))
                parseAnimationEvents(*e, out, anim, lastTime, problems, where);
            // A given duration wins over the last key. With the last key at 1.5 and a duration of
            // 2, a loop holds its final pose for half a second before it starts again.
            anim.duration = jsonread::number(member.value, "duration", lastTime, problems, where);
            // An invalid duration does not cost the animation; it falls back to the time of its
            // last key.
            if (anim.duration < 0 || anim.duration > kMaxTime) {
                problems.push_back(where + ": duration out of range");
                anim.duration = lastTime;
            }
            out.animations.push_back(std::move(anim));
        }
    }
    return true;
}

// Follows the same pattern as parseSkeletonData(): an emptied result, failure for unreadable text
// or a missing "pages" list, and a problem line for what is dropped on the way.
bool parseAtlas(const std::string& json, AtlasData& out, std::vector<std::string>& problems) {
    out = AtlasData();
    rapidjson::Document doc;
    std::string error;
    if (!jsonread::parse(json, doc, error)) {
        problems.push_back(error);
        return false;
    }
    const rapidjson::Value* pages = jsonread::array(doc, "pages", problems, "atlas");
    if (!pages) {
        problems.push_back("atlas: no \"pages\" list");
        return false;
    }
    for (const auto& p : pages->GetArray()) {
        AtlasPageData page;
        page.texture = jsonread::string(p, "texture", "", problems, "page");
        // Without a picture name the page's regions have nothing to show, so they are dropped with
        // it.
        if (page.texture.empty()) {
            problems.push_back("a page names no texture");
            continue;
        }
        std::string where = "page \"" + page.texture + "\"";
        float size[2] = {0, 0};
        if (jsonread::numbers(p, "size", size, 2, problems, where)) page.size = Size(size[0], size[1]);
        if (const rapidjson::Value* regions = jsonread::array(p, "regions", problems, where)) {
            for (const auto& r : regions->GetArray()) {
                AtlasRegionData region;
                region.name = jsonread::string(r, "name", "", problems, where);
                std::string at = where + " region \"" + region.name + "\"";
                float rect[4];
                // numbers() is tested before rect[] is read, because the array has no initial
                // values. The position may be 0, but width and height must be positive.
                if (region.name.empty() || !jsonread::numbers(r, "rect", rect, 4, problems, at) || rect[0] < 0 ||
                    rect[1] < 0 || rect[2] <= 0 || rect[3] <= 0) {
                    problems.push_back(at + ": no name or no valid rect");
                    continue;
                }
                region.rect = Rect(rect[0], rect[1], rect[2], rect[3]);
                region.rotated = jsonread::flag(r, "rotated", false, problems, at);
                float v[2];
                if (jsonread::numbers(r, "offset", v, 2, problems, at)) region.offset = Vec2(v[0], v[1]);
                // Set before the optional read, so a region without "originalSize" counts as
                // untrimmed: its full size is the size of its rect.
                region.originalSize = region.rect.size;
                if (jsonread::numbers(r, "originalSize", v, 2, problems, at)) region.originalSize = Size(v[0], v[1]);
                page.regions.push_back(std::move(region));
            }
        }
        out.pages.push_back(std::move(page));
    }
    return true;
}

// x and y are blended separately with the same t, so a linear curve moves the point along a
// straight line.
Vec2 sampleKeys(const std::vector<SkeletonVec2Key>& keys, float time, const Vec2& fallback) {
    return sampleGeneric(keys, time, fallback, [](const Vec2& a, const Vec2& b, float t) {
        return Vec2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
    });
}

// Angles are blended as plain numbers, not along the shorter way round: halfway from 350 to 10 is
// 180. A turn through zero has to be written as 350 to 370.
float sampleKeys(const std::vector<SkeletonFloatKey>& keys, float time, float fallback) {
    return sampleGeneric(keys, time, fallback, [](float a, float b, float t) { return a + (b - a) * t; });
}

// Alpha is blended like the other channels and is not multiplied into them.
Color4F sampleKeys(const std::vector<SkeletonColorKey>& keys, float time, const Color4F& fallback) {
    return sampleGeneric(keys, time, fallback, [](const Color4F& a, const Color4F& b, float t) {
        return Color4F(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
    });
}

}  // namespace eng
