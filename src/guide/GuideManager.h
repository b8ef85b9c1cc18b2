#pragma once
// The tutorial: decides what the guide panel shows and where. A numbered sequence (steps 1–8 in the
// profile's mGuideIndex) walks a new player through buy, buy, merge, battle, twice over, with the
// bricks held still until the first battle step is done; after it (step 9 on) light hints show
// when the board suggests one. Positions are in the guide layer's local coordinates.
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <utility>

#include "data/PlayerInfo.h"
#include "engine/core/World.h"
#include "guide/GuideIndex.h"
#include "runtime/SingletonBase.h"

class GuidePanel;

class GuideManager : public SingletonBase<GuideManager> {
 public:
  static constexpr int kFirstStep = 1;
  static constexpr int kLastStep = PlayerInfo::kLastGuideStep;

  float w_buy = 230.0f;
  float h_buy = 108.0f;
  float speed = 0.0f;  // brick speed saved while the sequence holds the bricks; 0 when it holds none
  // The anchor of a board cell, as the merge board knows it; it sets this when it wakes. Without
  // one the guide points at the origin.
  std::function<engine::Transform*(int cell)> cellAnchor;

  void Setup() override {}
  // The player did what a step asks (bought, moved a tank to an empty cell, merged): the sequence
  // moves on, whatever step is showing.
  void Next();
  // Shows the current step's guide, or ends the guide past the sequence.
  void StartGuide();
  // Shows the stored step again once the introduction is over: after a restart mid-sequence, or
  // when a new player leaves the introduction. Nothing past the sequence.
  void ResumeSequence();
  // The kind of move the current step allows (Merge also during step 8).
  GuideIndex GetGuide() const;
  // The guide on screen now (None when nothing shows).
  GuideIndex ShowingGuide() const;
  // True while the sequence keeps the bricks where they are.
  bool HoldsBricks() const { return speed > 0.0f; }

  void StartBuy();
  void StartMegre();
  void StartBattle1();
  void StartBattle2();
  void StartAimGuide();
  void EndedGuide();

  // Cell anchors in the guide layer's local coordinates.
  std::array<glm::vec3, 3> GetGuidePos() const;  // cell 5, cell 6, their midpoint
  std::array<glm::vec3, 3> GetBattlePos() const;  // last bench tank, last battle tank, slot 2
  std::pair<glm::vec3, glm::vec3> GetGuideMerge() const;
  std::pair<glm::vec3, glm::vec3> GetGuideBattle1() const;
  std::pair<glm::vec3, glm::vec3> GetGuideBattle2() const;

 private:
  GuidePanel* Panel() const;
  glm::vec3 CellPos(int cell) const;
  void HoldBricks();
  void ShowBuy(bool dimmed);
  void ShowSlide(GuideIndex index, glm::vec3 cutOut, float w, float h, bool isText, glm::vec3 p1, glm::vec3 p2,
                 float seconds);
};
