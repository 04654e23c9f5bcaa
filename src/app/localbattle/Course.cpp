// The two courses by number.
#include "app/localbattle/Course.h"

#include "app/localbattle/CourseOne.h"
#include "app/localbattle/CourseTwo.h"

namespace cardduel {

// Builds a new guess and beat list on each call. `cardName` is handed on to course 2's script
// alone; course 1 never calls it.
std::optional<Course> tutorialCourse(int number, const std::function<std::string(int)>& cardName) {
  if (number == kCourseOne) return Course{kCourseOne, courseOneGuess(), courseOneScript()};
  if (number == kCourseTwo) return Course{kCourseTwo, courseTwoGuess(), courseTwoScript(cardName)};
  return std::nullopt;
}

}  // namespace cardduel
