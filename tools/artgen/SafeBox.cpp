// The gems list's progress bar: blue while a colour is still being collected (the full one is the
// level bar's orange), the same rounded shape so the two can swap in place.
#include "Art.h"
#include "Paint.h"

namespace artgen {

void AddSafeBoxSprites(std::vector<Sprite>& list) {
  list.push_back({"UI/Sprite/gems_bar", 400, 48, "fill of a gem's progress bar while it is collected (filled horizontally)",
                  {24, 0, 24, 0}, [](cairo_t* cr, double w, double h) {
                    Shape(cr, [&](cairo_t* p) { RoundRect(p, 8, 8, w - 16, h - 16, (h - 16) / 2); }, pal::blue,
                          {0, 0.35, true, 0});
                  }});
}

}  // namespace artgen
