#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "program/menu/menu_definition.h"
#include "support/fake_host.h"
#include "support/program_globals.h"

// A definition from its lines, element 1 first; the rest stay empty.
MenuDefinition MakeDefinition(std::initializer_list<std::string_view> lines);

// A screen where every cell differs from its neighbours, so that what the
// menu puts back can be told from what it drew.
uint8_t PatternChar(int column, int row);
uint8_t PatternAttr(int column, int row);
void FillScreenPattern(Machine& machine);
bool CellIsPattern(const Machine& machine, int column, int row);
std::vector<uint8_t> TextScreenBytes(const Machine& machine);

// A machine with a key script and the menu's default settings; the
// program's globals are put back as they were afterwards.
class MenuTest : public ::testing::Test {
 protected:
  MenuTest();
  void Start(std::string_view script = "", bool mouse = false);
  Machine& machine() { return test_->machine; }
  FakeHost& host() { return test_->host; }

 private:
  SavedProgramGlobals globals_;
  std::unique_ptr<TestMachine> test_;
};
