#pragma once
// The design resolution, written once at launch and read by layout code.
// Layout positions loaded from UI files are multiplied by the two scales.

extern float SCREEN_DEFAULT_W;
extern float SCREEN_DEFAULT_H;
extern float SCREEN_SCALE_W;
extern float SCREEN_SCALE_H;

// The fixed reference size the game is drawn for, portrait.
extern const float QIV_DEFAULT_W;
extern const float QIV_DEFAULT_H;

// Computes the design size for a frame of w x h pixels: 960 high for frames
// wider than 2:3, 640 wide for the taller ones. Stores the four globals.
void computeDesignResolution(float frameWidth, float frameHeight);
