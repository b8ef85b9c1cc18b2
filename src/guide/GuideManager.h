#pragma once
// The tutorial's entry points as the board and the store call them. The numbered steps live in the
// profile (mGuideIndex); what a step or hint shows is drawn by the guide panel, which is not part of
// the game yet, so showing and ending a guide change nothing on screen and no guide is ever showing.
#include "app/SingletonBase.h"

enum class GuideIndex : int { None = 0, Buy = 1, Merge = 2, Battle1 = 3, Battle2 = 4, Ballistic = 5 };

class GuideManager : public SingletonBase<GuideManager> {
 public:
  float w_buy = 230.0f;
  float h_buy = 108.0f;
  float speed = 0.0f;  // brick speed saved when step 1 starts

  void Setup() override {}
  // The player did what the current step asked: the sequence moves on.
  void Next();
  void StartGuide();
  // The kind of move the current step allows (Merge also during step 8).
  GuideIndex GetGuide() const;
  // The guide the panel is showing now (None when nothing shows).
  GuideIndex ShowingGuide() const { return GuideIndex::None; }
  void StartBuy() {}
  void StartMegre() {}
  void StartBattle1() {}
  void StartBattle2() {}
  void EndedGuide() {}
};
