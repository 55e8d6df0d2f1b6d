#pragma once
// The game's sounds by identifier and their files under the asset root.
// SOUND_MUSIC_MIAN (menus) and SOUND_MUSIC_PLAY (treatment) are music; every
// other entry is an effect.

enum RES_SOUND_ID {
    SOUND_MUSIC_MIAN = 0,
    SOUND_BUTTON = 1,
    SOUND_CAMERA = 2,
    SOUND_YANGQI = 3,
    SOUND_XINDIANTU = 4,
    SOUND_XUEYAYI = 5,
    SOUND_MIANHUA = 6,
    SOUND_XINTIAO = 7,
    SOUND_NIEZI_BOLI = 8,
    SOUND_CHUANGKETIE = 9,
    SOUND_YAOGAO = 10,
    SOUND_SHUILONGTOU = 11,
    SOUND_HEYAO = 12,
    SOUND_TIWENJI = 13,
    SOUND_JIXIE = 14,
    SOUND_NIEZI_BONE = 15,
    SOUND_JIAOZHENGQIAN = 16,
    SOUND_ZHUSHE = 17,
    SOUND_DIANJI = 18,
    SOUND_YAOSHUI = 19,
    SOUND_SHABU = 20,
    SOUND_TIME = 21,
    SOUND_NAOLING = 22,
    SOUND_SELECT_ROLE = 23,
    SOUND_ITEM_COMPLETE = 24,
    SOUND_MENU_COMPLETE = 25,
    SOUND_MAN_HAPPY = 26,
    SOUND_BOY_HAPPY = 27,
    SOUND_WOMAN_HAPPY = 28,
    SOUND_GIRL_HAPPY = 29,
    SOUND_MAN_SAD = 30,
    SOUND_BOY_SAD = 31,
    SOUND_WOMAN_SAD = 32,
    SOUND_GIRL_SAD = 33,
    SOUND_SWITCHBUTTON = 34,
    SOUND_ITEMUSE = 35,
    SOUND_MECHINETOUCH = 36,
    SOUND_UNLOCKROLE = 37,
    SOUND_DIANJICUOWU = 38,
    SOUND_DAOJUTANTIAO = 39,
    SOUND_BINGLIBENDUIHAO = 40,
    SOUND_SYMPTOMFLY = 41,
    SOUND_JIUHUCHEDISHENG_BIG = 42,
    SOUND_JIUHUCHEDISHENG_SMALL = 43,
    SOUND_OPENCAR = 44,
    SOUND_XIACHE = 45,
    SOUND_CLOSECAR = 46,
    SOUND_JIUHUCHE = 47,
    SOUND_SELECTCAR = 48,
    SOUND_SHACHE = 49,
    SOUND_DIDI = 50,
    SOUND_MUSIC_PLAY = 51,
    SOUND_COUNT = 52,
};

class SoundMapping {
public:
    // The file of the identifier; "" (with a log line) for a value outside the table.
    static const char* getSoundPath(RES_SOUND_ID id);
};
