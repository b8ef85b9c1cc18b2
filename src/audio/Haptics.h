#pragma once
// Vibration feedback, given only while the player's vibration switch is on.
struct Haptics {
  static void Vibrate();
};
