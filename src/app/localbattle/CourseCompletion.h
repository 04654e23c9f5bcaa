// The done mark that a finished tutorial course leaves in the profile's guide progress. It is set
// at once, before the server answers, so the tutorial list shows the course done on return.
#pragma once

#include <optional>
#include <vector>

namespace cardduel {

// Courses are numbered from 1; course n's mark is entry n - 1. A missing or short progress list is
// grown with zeros first, so the other courses keep their marks.
void markCourseDone(std::optional<std::vector<int>>& guideInfo, int course);

}  // namespace cardduel
