#pragma once
// A floating amount (cash or chips) that rises 60 units and goes back to its pool.
#include <glm/glm.hpp>
#include <string>

#include "pool/PoolItemBase.h"

namespace engine {
class Text;
}

class TextShowAni : public PoolItemBase {
 public:
  int rewardTag = 1;  // 1 cash text, 2 chip text
  glm::vec2 mOriginalPos{0.0f};
  bool mRemoving = false;

  void Init(int tag);
  void SetAmount(const std::string& amount, const std::string& pre);
  void SetAmountSize(int size);
  int GetAmountSize() const;
  void SetAmountScale(float v);
  float GetAmountScale() const;

  static void RegisterType();

 protected:
  void FixedUpdate() override;

 private:
  engine::Text* Amount() const;
};
