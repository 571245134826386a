#pragma once
#include <initializer_list>
#include <string>

// A figure and the most it may be.
struct Goal {
  const char* figure;
  double value;
  double at_most;
};

// "cpu_percent 1.19 <= 2 met, ...", for a benchmark row's label.
std::string Verdicts(std::initializer_list<Goal> goals);
