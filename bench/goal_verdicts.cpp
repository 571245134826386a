/*
 * Joins the goals' outcomes, in the order given, into one label.
 */
#include "goal_verdicts.h"

#include <cstdio>

std::string Verdicts(std::initializer_list<Goal> goals) {
  std::string label;
  for (const Goal& goal : goals) {
    char verdict[128];
    // Equality counts as met, so 0 <= 0 passes.
    std::snprintf(verdict, sizeof verdict, "%s%s %.3g <= %.3g %s", label.empty() ? "" : ", ",
                  goal.figure, goal.value, goal.at_most, goal.value <= goal.at_most ? "met" : "NOT MET");
    label += verdict;
  }
  return label;
}
