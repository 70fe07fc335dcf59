#include "display/uncovered.h"

namespace j3 {

std::vector<DisplayRect> Uncovered(const DisplayRect* rects, int count) {
  auto covers = [](const DisplayRect& a, const DisplayRect& b) {
    return a.x <= b.x && a.y <= b.y && a.x + a.w >= b.x + b.w && a.y + a.h >= b.y + b.h;
  };
  std::vector<DisplayRect> kept;
  for (int i = 0; i < count; ++i) {
    const DisplayRect& r = rects[i];
    if (r.w <= 0 || r.h <= 0) continue;
    bool covered = false;
    // By a later one, or by an earlier one already kept (so of two equal ones the first stays).
    for (int j = i + 1; j < count && !covered; ++j) covered = covers(rects[j], r) && !covers(r, rects[j]);
    for (const DisplayRect& k : kept) covered = covered || covers(k, r);
    if (!covered) kept.push_back(r);
  }
  return kept;
}

}  // namespace j3
