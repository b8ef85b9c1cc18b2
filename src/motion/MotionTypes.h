#pragma once
// Registers the decoration behaviours (bobbing, spinning, pulsing, shaking, the real-time particle
// runner, the camera fit and the drop-target marker) with their fields. Safe to call more than once.
void RegisterMotionTypes();
