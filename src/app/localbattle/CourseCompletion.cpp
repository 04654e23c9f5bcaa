// Marking a tutorial course done in the guide progress.
#include "app/localbattle/CourseCompletion.h"

#include <cstddef>

namespace cardduel {

void markCourseDone(std::optional<std::vector<int>>& guideInfo, int course) {
  if (course < 1) return;
  const auto index = static_cast<std::size_t>(course - 1);
  auto& marks = guideInfo ? *guideInfo : guideInfo.emplace();
  if (marks.size() <= index) marks.resize(index + 1, 0);
  marks[index] = 1;
}

}  // namespace cardduel
