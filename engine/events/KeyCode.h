#pragma once

namespace eng {

// Key codes the game sees. The back key is 6, as on Android; the desktop
// window sends Escape and Backspace as the back key.
enum class KeyCode : int { None = 0, Back = 6, Menu = 15, Enter = 35, Space = 59 };

}  // namespace eng
