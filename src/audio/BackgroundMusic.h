#pragma once
// Starts the scene's background track through the sound player when the scene begins.
#include <string>

#include "audio/LMSound2D.h"

class BackgroundMusic : public engine::Behaviour {
 public:
  std::string track = "bgm";
  float volume = 1.0f;

 protected:
  void Start() override { LMSound2D::PlayBackgroundMusic(track, volume); }
};
