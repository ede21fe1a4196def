// Same-texture draws brought together past the draws they share no pixel with.
#include "draw/drawing_order.h"

#include <cstddef>

namespace {

bool MayShareAPixel(const PictureDraw& a, const PictureDraw& b) {
  const float gap = 1.0f;
  // Only boxes apart by more than the gap are told apart: a NaN compares false everywhere here.
  const bool apart = a.left > b.right + gap || b.left > a.right + gap || a.bottom > b.top + gap || b.bottom > a.top + gap;
  return !apart;
}

}  // namespace

std::vector<int> GroupedDrawingOrder(const std::vector<PictureDraw>& draws) {
  const std::size_t n = draws.size();
  std::vector<char> done(n, 0);
  std::vector<int> order;
  order.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    if (done[i]) continue;
    order.push_back(static_cast<int>(i));
    done[i] = 1;
    // A later draw of the same texture comes next if it is apart from every draw still to be made
    // before it in the given order (those made already come before it either way).
    for (std::size_t j = i + 1; j < n; ++j) {
      if (done[j] || draws[j].texture != draws[i].texture) continue;
      bool apart = true;
      for (std::size_t k = i + 1; k < j && apart; ++k) {
        if (!done[k]) apart = !MayShareAPixel(draws[k], draws[j]);
      }
      if (!apart) continue;
      order.push_back(static_cast<int>(j));
      done[j] = 1;
    }
  }
  return order;
}
