#pragma once

// The five scenes of the game. 0 means no scene has been shown yet.
enum ESceneID {
    SCENE_NONE = 0,
    SCENE_LOGO = 1,
    SCENE_HOME = 2,
    SCENE_SELECT_ROLE = 3,
    SCENE_SELECT_CAR = 4,
    SCENE_GAME = 5,
};
