/*
 * Turns a sound identifier into the path of its file. The identifier's number is used directly as
 * an index into a fixed table, so the table and the RES_SOUND_ID enum must list the sounds in the
 * same order. A value outside the table is logged and answered with an empty string.
 */
#include "Core/SoundMapping.h"

#include "engine/base/Log.h"

namespace {
// Position is the only link to the enum: SOUND_BUTTON is 1 and picks the second entry,
// SOUND_MUSIC_PLAY is 51 and picks the last. Because SOUND_COUNT sets the size, leaving out a path
// still compiles: later sounds shift and the final slot becomes null.
const char* const kSoundPaths[SOUND_COUNT] = {
    "Sound/android/music-mian.ogg",
    "Sound/android/button.ogg",
    "Sound/android/camera.ogg",
    "Sound/android/yangqi.ogg",
    "Sound/android/xindiantu.ogg",
    "Sound/android/xueyayi.ogg",
    "Sound/android/mianhua.ogg",
    "Sound/android/xintiao.ogg",
    "Sound/android/niezi_boli.ogg",
    "Sound/android/chuangketie.ogg",
    "Sound/android/yaogao.ogg",
    "Sound/android/shuilongtou.ogg",
    "Sound/android/heyao.ogg",
    "Sound/android/tiwenji.ogg",
    "Sound/android/jixie.ogg",
    "Sound/android/niezi_bone.ogg",
    "Sound/android/jiaozhengqian.ogg",
    "Sound/android/zhushe.ogg",
    "Sound/android/dianji.ogg",
    "Sound/android/yaoshui.ogg",
    "Sound/android/shabu.ogg",
    "Sound/android/time.ogg",
    "Sound/android/naoling.ogg",
    "Sound/android/select_role.ogg",
    "Sound/android/item_complete.ogg",
    "Sound/android/menu_complete.ogg",
    "Sound/android/man_happy.ogg",
    "Sound/android/boy_happy.ogg",
    "Sound/android/woman_happy.ogg",
    "Sound/android/girl_happy.ogg",
    "Sound/android/man_sad.ogg",
    "Sound/android/boy_sad.ogg",
    "Sound/android/woman_sad.ogg",
    "Sound/android/girl_sad.ogg",
    "Sound/android/switchbutton.ogg",
    "Sound/android/itemuse.ogg",
    "Sound/android/mechinetouch.ogg",
    "Sound/android/unlockrole.ogg",
    "Sound/android/dianjicuowu.ogg",
    "Sound/android/daojutantiao.ogg",
    "Sound/android/binglibenduihao.ogg",
    "Sound/android/symptomfly.ogg",
    "Sound/android/jiuhuchedisheng_big.ogg",
    "Sound/android/jiuhuchedisheng_small.ogg",
    "Sound/android/opencar.ogg",
    "Sound/android/xiache.ogg",
    "Sound/android/closecar.ogg",
    "Sound/android/jiuhuche.ogg",
    "Sound/android/selectcar.ogg",
    "Sound/android/shache.ogg",
    "Sound/android/didi.ogg",
    "Sound/android/music-play.ogg",
};
}  // namespace

const char* SoundMapping::getSoundPath(RES_SOUND_ID id) {
    // Compared as int because callers can cast arbitrary numbers to the enum: 51 passes, -1 and 52
    // do not.
    if (int(id) < 0 || int(id) >= SOUND_COUNT) {
        eng::logError("SoundMapping: no file for sound %d", int(id));
        // Empty rather than null, since SoundManage builds a std::string from the result.
        return "";
    }
    return kSoundPaths[id];
}
